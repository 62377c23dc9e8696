#pragma once
// The review of a shop's price levellings: one row per document number and
// date within a period with its five sums (old value, new value, the change,
// its VAT and the price difference), the totals over the rows, the lines of
// a chosen document, and the delete of a whole document.
//
//   LevellingFilter f{10, 81, od, doDatum};
//   model->show(db, levellingListQuery(f));
//   ResultOf<LevellingTotals> t = levellingTotals(db, f);
//   Result r = deleteLevelling(db, rights, 10, 81, "0007/81");
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/review.h"
#include "common/core/db/paged_read.h"

namespace dx::retail {

struct LevellingFilter {
  int magacin = 10;
  int vid = 81;  // any kind may be typed
  QDate od, doDatum;
};

// Columns: matBrojDok, matDatum, VkStara, VkNova, VkZgolemNamal, VkDDV,
// VkRazlika (ten-thousandths of a denar), in number order.
materials::SqlQuery levellingListQuery(const LevellingFilter& f);

// The list a page at a time, each page read on after the last row held.
class LevellingListRows : public PagedRead<QSqlRecord, LevellingFilter> {
 public:
  bool fetchMore(Result* error = nullptr) override;
};

struct LevellingTotals {
  int count = 0;
  Money stara, nova, zgolemNamal, ddv, razlika;
};
// The count of the list's rows and its totals, each in one read.
ResultOf<LevellingTotals> levellingTotals(const QSqlDatabase& db, const LevellingFilter& f);

// The lines of one document: matStavka, matArtikal, ImeArtikal, matEdm,
// matKolicina, matFaktCena, matProdazna, ZgolemNamal, matDanok, Razlika,
// matProcent; a line whose article is gone shows kMissingCodeName.
materials::SqlQuery levellingLinesQuery(int magacin, int vid, const QString& broj);

inline constexpr const char* kMsgNoRightDeleteDocument = "Nemate dozvola za brisenje na Nivelacii";

// Deletes every line of the document in one transaction: refused without
// dozNivelacii 4, for a posted document (the journal of its kind's journal
// kind and its number's value) and for lines in a locked month.  The
// number of lines deleted.
ResultOf<int> deleteLevelling(const QSqlDatabase& db, const RightsRow& rights, int magacin, int vid,
                              const QString& broj);

}  // namespace dx::retail
