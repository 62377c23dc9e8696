#pragma once
// The synthetic card ("Sinteticka Kartica"): every journal line whose account
// begins with a three- or four-digit synthetic account and whose journal date
// lies in a period, with the debit and credit totals, read lazily for a grid.
//
//   SinFilter f{.konto = "120", .od = QDate(2013, 1, 1), .doo = QDate(2013, 12, 31)};
//   SinLines lines;
//   if (!reportResult(lines.open(bazaFirma(), f))) return;
//   lines.totals().dolzi;                  // the sums and the number of lines
//   if (const SinLine* l = lines.line(0)) ...;   // read a page at a time
//
// The account is a key range of nalKonto (key_range.h), so the journal's
// account-led covering index (nalKonto, nalDatum, nalPatnik, nalDolzi,
// nalPobaruva) drives both reads.  Opening sums the lines per account and
// journal date in one read of that index: the sums make the totals, the
// counts per date the places of the lines.  A line at place i is then read with the
// page of its day(s): the lines of one date in the order of account,
// document, kind, number and line, never the whole selection at once.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <map>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::ledger {

inline constexpr const char* kSinTitle = "Sinteticka Kartica";
inline constexpr const char* kMsgSinDolzina = "Odberete 3 ili 4 cifreno konto";
inline constexpr const char* kTitleSinDolzina = "Pogresno konto !!!";
inline constexpr const char* kMsgSinNemaKonto = "Molam odberete konto !!!";
inline constexpr const char* kTitleSinNemaKonto = "Pogresno konto";
inline constexpr const char* kTemplateSinKartica = "j:\\Dizivevaz\\crSinKartica.rpt";

// A synthetic account has three or four characters.
bool sinKontoLength(const QString& konto);
// The length check as a refusal with its message and title.
Result checkSinKonto(const QString& konto);

struct SinFilter {
  QString konto;  // three or four characters
  QDate od, doo;  // journal dates, both included
};

struct SinLine {
  QDate datum;
  QString vid;
  qint64 broj = 0, stavka = 0;
  QString dokument, konto;
  qint64 partner = 0, patnik = 0;
  Money dolzi, pobaruva;
  QString opis;
  QDate datIzd, datDos;
};

struct SinDay {
  QDate datum;
  int lines = 0;
};

struct SinTotals {
  Money dolzi, pobaruva;
  int lines = 0;
  std::vector<SinDay> days;  // the journal dates that hold lines, in order
  Money saldo() const { return dolzi - pobaruva; }
  bool anyAmount() const { return !dolzi.isZero() || !pobaruva.isZero(); }
};

struct SinQuery {
  QString sql;
  QVariantList params;
};
// The sums and counts per account and journal date: nalDatum, count,
// debit, credit.
SinQuery sinDaysQuery(const Dialect& d, const SinFilter& f);
// The lines of one journal date from `offset` on, at most `limit` of them.
SinQuery sinDayLinesQuery(const Dialect& d, const SinFilter& f, const QDate& datum, int offset, int limit);

ResultOf<SinTotals> readSinTotals(const QSqlDatabase& db, const SinFilter& f);

// The card's lines by their place (0 .. count()-1), read a page at a time;
// only the last few pages read are held.
class SinLines {
 public:
  static constexpr int kPage = 100;
  static constexpr int kHeldPages = 8;

  // Sums the selection (the totals and the places); the lines are read when
  // asked for.  On a failure the card is left empty.
  Result open(const QSqlDatabase& db, const SinFilter& f);
  void close();
  bool isOpen() const { return open_; }
  const SinFilter& filter() const { return filter_; }
  const SinTotals& totals() const { return totals_; }
  int count() const { return totals_.lines; }
  // The line at place `i`; null outside the card or when its page cannot be
  // read (the first failed read is kept in readError()).
  const SinLine* line(int i) const;
  const Result& readError() const { return readError_; }
  int heldPages() const { return static_cast<int>(pages_.size()); }

 private:
  bool readPage(int page) const;

  QString connection_;
  SinFilter filter_;
  SinTotals totals_;
  bool open_ = false;
  std::vector<int> dayStart_;  // the place of each day's first line
  mutable std::map<int, std::vector<SinLine>> pages_;
  mutable std::vector<int> recent_;  // pages held, the last read last
  mutable Result readError_ = Result::ok();
};

// ---- the print -----------------------------------------------------------------

struct SinPrintBoxes {
  QString konto;     // txtKonto
  QString datPoc, datZav;
  QString imeKonto;  // lblImeKonto
};
// The head of the print of an account over a period: this card's, and that
// of the account's review per journal kind.
report::Params sinNaslov(const SinPrintBoxes& b);
// The selection of the print for an account of three or four characters.
QString sinFormula(const QString& konto);

}  // namespace dx::ledger
