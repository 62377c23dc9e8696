#pragma once
// The session state shared by every window: which company and year are open,
// who is logged in with which access levels, the work date, the three session
// connections, the inputs and outputs of the shared procedures and the caller
// codes of the picker protocol.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace dx {

// Connection names of the three session connections.
inline constexpr const char* kBazaFirma = "BazaFirma";
inline constexpr const char* kBazaPristap = "BazaPristap";
inline constexpr const char* kBazaNaslov = "BazaNaslov";

// The 25 caller codes of the picker protocol.
enum class Caller : int {
  Virman, SpecKartica, Lager, Opsto, OsnSr, Promeni, Proizvodstvo, Izvestaj, Sifrarnik, Nalog,
  Kartica, SinKartica, IOS, Nivelacija, NalPregled, FakturaMag, Faktura, FaktPreglMat, PriemMag,
  PriemProd, PriemPreglMat, PriemProdPregl, FaktPregled, Priem, Trosoci,
  Count
};
const char* callerName(Caller c);  // "PovikuvacNalog" and so on

// The 31 access-level columns of the rights table, in their fixed order.
inline constexpr std::array<const char*, 31> kRightsFields = {
    "dozNalozi", "dozAnalitika", "dozSintetika", "dozDDV", "dozKontrola", "dozZavrsna",
    "dozPriemMat", "dozRabNalozi", "dozNormativi", "dozTrebuvanja", "dozGotProizvodi",
    "dozFakturiMat", "dozSostojbaMat", "dozAnalizi", "dozUslugi", "dozProdPriMag",
    "dozPriemProd", "dozProdazba", "dozSostojbaProd", "dozNivelacii", "dozTrgKniga",
    "dozPriemMag", "dozFakturiMag", "dozSostojbaMag", "dozPlata", "dozOsnSr", "dozBlagajna",
    "dozVirmani", "dozSifrarnici", "dozPristap", "dozCenovnik"};
int rightsFieldIndex(const QString& field);  // -1 when unknown

// The logged-in user's row of the rights table.
struct RightsRow {
  bool open = false;    // the rights table is open for the session
  bool hasRow = false;  // it holds a row (false while the table is empty)
  qint64 id = 0;
  QString name;
  std::array<int, 31> levels{};
  int level(const QString& field) const;  // 0 for an unknown field or no row
};

struct Firma {
  // Identity and connections.
  QString PatekaFirma;        // path of the open company database; empty without a login
  QString KonekcijaFirma, KonekcijaPristap, KonekcijaNaslov, KonekcijaPomosna;
  RightsRow DozvoliKorisnik;
  QString Korisnik;
  QString VnesenaLozinka;
  QString PapkaGodina;        // the year folder of the company database
  int AktivnaGodina = 0;
  QDate RabotenDatum;
  // The company profile: "ProfilOsnoven" unless the company's set-up names
  // another ("ProfilPelmora", ...); numbering and postings vary by it.
  QString ProfilFirma = "ProfilOsnoven";

  // Date completion.
  std::uint8_t RezimDatum = 0;
  QString TekstDatum;
  QDate DatumPodrazbiran;

  // Working hours.
  int CasoviMesec = 0, CasoviGodina = 0;
  QDate PeriodOd, PeriodDo;
  int DenoviMesec = 0;
  int RabotniCasovi = 0;

  // Values handed between windows.
  QString ImeBaza;
  int VidKniga = 0;
  QString IzbranoMesto;
  QString IzbranProfCentar;

  // Caller codes of the picker protocol.
  std::array<std::uint8_t, static_cast<int>(Caller::Count)> callers{};
  std::uint8_t& caller(Caller c) { return callers[static_cast<int>(c)]; }
};

// The one session of the running program.
Firma& firma();
// Empties every session variable (a refused login, tests).
void resetSession();

// Asked before the session's company or year changes and before the session
// ends.  The window registry installs one that closes the windows of the
// session (common/ui/windows.h); it answers false when the user keeps a
// window with an unsaved entry, and the session must then stay as it is.
using SessionChangeGuard = std::function<bool()>;
void setSessionChangeGuard(SessionChangeGuard guard);
bool hasSessionChangeGuard();
// Runs the guard: true when the session may change (always without one).
bool prepareSessionChange();

QSqlDatabase bazaFirma();
QSqlDatabase bazaPristap();
QSqlDatabase bazaNaslov();

// The work date: today when today's year is the active year, else 31 December
// of the active year.
QDate rabotenDatumZa(int aktivnaGodina, const QDate& today);

// Shared procedures.  They read and write the session variables above.
void DopolniDatum();
void PresmetajCasovi();
void PresmetajCasoviPeriod();

// The same completion as a plain function, for callers that keep no state.
// A text of eight digits alone ("10032013") is the date with its dashes.
QString dopolniDatum(const QString& typed, int mode, const QDate& rabotenDatum, int aktivnaGodina,
                     const QDate& today, const QDate& podrazbiran);

}  // namespace dx
