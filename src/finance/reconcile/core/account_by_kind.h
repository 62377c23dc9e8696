#pragma once
// "Pregled na konto po Vid na Nalog": the debit, credit and balance of one
// account, or of every account that begins with a prefix, over a period,
// summed per journal kind (journal lines whose kind the journal-kind list
// lacks count nowhere), with the totals; the print's parameters and
// selection.
//
//   KindFilter f{.konto = "12", .od = QDate(2013, 1, 1), .doo = QDate(2013, 12, 31)};
//   ResultOf<KindTotals> t = readKindTotals(bazaFirma(), f);
//   if (!reportResult(t)) return;
//   for (const KindRow& r : t.value.rows) ...;   // in the order of the kind's code
//
// An account of one to five characters is a prefix (a key range of the
// account, so an account-led key drives the read); one of six is that
// account alone.  The sums come from those the database keeps per account,
// kind and day (nalog::kDaysTable), the lines themselves only when a day's
// sums went past their limit.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::reconcile {

inline constexpr const char* kKindTitle = "Pregled na konto po Vid na Nalog";
inline constexpr const char* kTemplatePoVidNalog = "j:\\Dizivevaz\\crPoVidNalog.rpt";
inline constexpr const char* kMsgNemaKonto = "Molam odberete konto !!!";
inline constexpr const char* kTitleNemaKonto = "Pogresno konto";
// The longest account the window takes; shorter ones are prefixes.
inline constexpr int kKindKontoLength = 6;

struct KindFilter {
  QString konto;  // 1 to 6 characters
  QDate od, doo;  // journal dates, both included
};

struct KindRow {
  QString vid, opis;
  Money dolzi, pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
};

struct KindTotals {
  std::vector<KindRow> rows;
  Money dolzi, pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
  bool anyAmount() const { return !dolzi.isZero() || !pobaruva.isZero(); }
};

// Whether the account's length is one the window sums (1 to 6).
bool kindKontoLength(const QString& konto);

struct KindQuery {
  QString sql;
  QVariantList params;
};
// nalVid, vdnOpis, debit, credit per kind, summed from the lines.
KindQuery kindTotalsQuery(const Dialect& d, const KindFilter& f);
// The same from the sums kept per day, with a fifth column: not 0 when a
// day's sums of the kind went past the limit.
KindQuery keptKindTotalsQuery(const Dialect& d, const KindFilter& f);
ResultOf<KindTotals> readKindTotals(const QSqlDatabase& db, const KindFilter& f);

// ---- the print -----------------------------------------------------------------

// Its head is the synthetic card's (ledger::sinNaslov).
// The print's selection by the account's length; empty outside 1 to 6.
// Each formula ends with one blank.
QString kindFormula(const QString& konto);

}  // namespace dx::reconcile
