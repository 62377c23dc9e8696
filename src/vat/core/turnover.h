#pragma once
// "Promet na dobra i uslugi": the outgoing turnover of a date range as the
// general journal holds it, one row per document, with the amount charged to
// domestic customers (120), to foreign customers (121), and the base and
// output VAT of the two VAT groups (23001, 23002).
//
//   ResultOf<Turnover> t = readTurnover(bazaFirma(), od, doo);
//   if (t.value.tooMany) msgBox(kMsgPregolemBroj, MsgIcon::Information);
//
// A row stays open while its six sums are zero: the lines of a document that
// adds nothing continue into the next document's row.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::vat {

inline constexpr int kTurnoverMaxLines = 25000;
inline constexpr const char* kMsgPregolemBroj = "Pregolem broj na stavki. Molam odberete pokratok period.";

// The six amount columns of a row, in grid order.
enum TurnoverColumn { T120 = 0, TOsn1, TDdv1, TOsn2, TDdv2, T121, kTurnoverColumns };

// One journal line of the selection.
struct TurnoverLine {
  QString dokument, vid;
  QDate datum;
  qint64 partner = 1;
  QString ime;
  QString konto;
  std::optional<Money> dolzi, pobaruva;  // nullopt: empty in the journal
};

struct TurnoverRow {
  QDate datum;
  QString vid, dokument;
  std::array<Money, kTurnoverColumns> sums{};
  std::optional<qint64> partner;  // set by a 120 or 121 debit line
  QString ime;
};

struct Turnover {
  std::vector<TurnoverRow> rows;
  std::array<Money, kTurnoverColumns> totals{};
  bool tooMany = false;  // more lines than kTurnoverMaxLines: nothing formed
  // The print is offered once a show finds a domestic or an export amount.
  bool printable() const { return !totals[T120].isZero() || !totals[T121].isZero(); }
};

// The column a line's amount feeds and the amount, or nullopt when it adds
// nothing.
std::optional<std::pair<TurnoverColumn, Money>> turnoverAmount(const TurnoverLine& l);

// The row key of a line: the kind upper-cased and the document padded to 20,
// cut to 20 characters.
QString turnoverKey(const QString& vid, const QString& dokument);

// The rows and totals of lines ordered by date, document, kind and account.
Turnover formTurnover(const std::vector<TurnoverLine>& lines);

// The statement of the selected lines of [od, doo] in the order they are
// formed, and its values.
QString turnoverSql(const QDate& od, const QDate& doo, QVariantList* params);

// The selected lines of [od, doo] (at most kTurnoverMaxLines; more gives
// tooMany and no rows) formed into rows.
ResultOf<Turnover> readTurnover(const QSqlDatabase& db, const QDate& od, const QDate& doo);

}  // namespace dx::vat
