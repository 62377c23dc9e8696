#pragma once
// The business-unit account card: the journal lines of every account that
// begins with the digits typed, within a period, for a range of business
// units and one journal kind or all, in unit and journal-date order with a
// running balance over the whole card; and what its four prints write into
// the parameter row and select.
//
//   UnitCardFilter f;
//   f.konto = "12000"; f.od = ...; f.doo = ...;
//   f.patnikOd = 0; f.patnikDo = 9999;
//   std::tie(f.vidOd, f.vidDo) = kindBounds(txtVidNalog1);
//   ResultOf<UnitCard> card = readUnitCard(bazaFirma(), f);
//
// The account is read as a key range (key_range.h), so the account-led
// index of the journal drives the read; the unit, kind and period
// conditions are tested on the lines of that range.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::cards {

// The unit bounds when their boxes are left blank; an upper bound of
// kUnitUnchecked is taken without a look-up, as kUnitAll is.
inline constexpr qint64 kUnitAll = 9999;
inline constexpr qint64 kUnitUnchecked = 2999;
// The upper bound of every journal kind.
inline constexpr const char* kKindAll = "ZZZZZ";

struct UnitCardFilter {
  QString konto;  // the account or its leading digits, as typed
  qint64 patnikOd = 0, patnikDo = kUnitAll;
  QString vidOd = QStringLiteral(" "), vidDo = QString::fromLatin1(kKindAll);
  QDate od, doo;            // both included
  bool poDokument = false;  // the period bounds the document date, not the journal date
};

// The kinds of the kind box: the one typed, or every kind (" " to "ZZZZZ")
// when it is empty or a single blank.
std::pair<QString, QString> kindBounds(const QString& kindBox);

// A unit box read as a bound: blank (empty or blanks) gives `blank`; a text
// that is not a whole number gives nullopt.
std::optional<qint64> readUnitBox(const QString& text, qint64 blank);
// The message for a unit box that holds no whole number.
QString badUnitMessage(const QString& text);

struct UnitCardLine {
  QString konto, vid;
  qint64 broj = 0, stavka = 0;
  QDate datum;
  QString dokument, opis;
  qint64 patnik = 0;
  Money dolzi, pobaruva;
  Money saldo;  // the running balance after this line
  QDate datIzd, datDos;
  qint64 partner = 0;
  QString patIme, dobIme;
};

struct UnitCard {
  std::vector<UnitCardLine> lines;
  Money dolzi, pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
  bool anyAmount() const { return !dolzi.isZero() || !pobaruva.isZero(); }
};

// The card query and its parameters (for the card and for its plan).
QString unitCardSql(const QSqlDatabase& db, const UnitCardFilter& f, QVariantList* params);
// Reads the card: lines whose unit or partner has no row are left out; a
// line without an amount counts 0.
ResultOf<UnitCard> readUnitCard(const QSqlDatabase& db, const UnitCardFilter& f);

// ---- the prints -------------------------------------------------------------

enum class UnitCardPrint { BezPartner, SoPartner, Qelvan, QelvanZbirno };

// What a print takes from the window beside the filter.
struct UnitCardHeading {
  QString imePatnik;  // the name shown beside the lower unit
  QString imeKonto;   // the account name shown
};

inline constexpr const char* kTplAnKartPatnik = "j:\\Dizivevaz\\crAnKartPatnik.rpt";
inline constexpr const char* kTplAnKartPatnSoPartner = "j:\\Dizivevaz\\crAnKartPatnSoPartner.rpt";
inline constexpr const char* kTplQelvan47 = "j:\\Dizivevaz\\crQelvan47.rpt";
inline constexpr const char* kTplQelvan47Zbirno = "j:\\Dizivevaz\\crQelvan47Zbirno.rpt";

// The notice before a classes 4 / 7 print.
inline constexpr const char* kMsgQelvan = "Biten za selektiranjeto e SAMO MESECOT od zavrsniot DATUM !!!";
inline constexpr const char* kTitleQelvan = "Selektira isto kako DDV za Qelvan po Mesec od Delovni Edinici !!!";

const char* unitCardTemplate(UnitCardPrint p);
// The parameter row the prints write (firma comes with the launch).
report::Params unitCardNaslov(const UnitCardFilter& f, const UnitCardHeading& h);
// The selection formula of a print: the card prints bound the date the
// period applies to; the classes 4 / 7 prints the units of the VAT month.
QString unitCardFormula(UnitCardPrint p, const UnitCardFilter& f);
// Sort fields 0 to 3 of a print.
std::vector<QString> unitCardSorts(UnitCardPrint p);
// Whether data slot 3 (the partners) is named by a print; slot 4 (the
// chart) is named by the classes 4 / 7 prints.
bool unitCardNamesPartners(UnitCardPrint p);
bool unitCardNamesChart(UnitCardPrint p);

}  // namespace dx::cards
