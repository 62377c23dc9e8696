#pragma once
// What the ZumRak receipt, requisition and transfer sections share: the run
// they belong to, what they report, the code lists and existing documents
// read once at a section's start, and the write of one document (all its
// lines in one transaction, each line's month tested against the locks).
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/receipt.h"
#include "transfer/core/cashbook_import.h"

namespace dx::transfer {

// The title of the stop on a partner or an article the code lists lack.
inline constexpr const char* kTitleTakeCodesFirst = "Prvo prevzemete gi SIFRARNICITE !!!";

struct ZrContext {
  QSqlDatabase db;
  RightsRow rights;
  QString suffix;  // "/13": the year suffix of every document number
  QString profil = QStringLiteral("ProfilOsnoven");  // the company's profile (posted test)
  // Told the progress line of each row read (the window's lblDoKade).
  std::function<void(const QString&)> shown;
  void show(const QString& s) const {
    if (shown) shown(s);
  }
};

// A stop of the run: its message under kTitleTakeCodesFirst.
struct ZrStop {
  int row = 0;
  QString text;
};

struct ZrReport {
  int documents = 0;  // documents written
  int lines = 0;      // dMater rows written
  int skipped = 0;    // documents that existed before the section
  int costs = 0;      // dTrosoci rows written
  std::vector<RowFailure> failures;  // rows and documents left out, and why
  std::optional<ZrStop> stop;        // the run ends here
};

// The article as the document lines copy it.
struct ZrArticle {
  QString kluc;  // as stored, trailing blanks removed
  QString edm;
  qint64 grupa = 0;
};

// A code's form for comparison: trailing blanks removed, upper case.
QString zrKey(const QString& code);

// The code lists, read once.
struct ZrCodes {
  QHash<QString, ZrArticle> articles;  // by zrKey
  QSet<qint64> partners;
  const ZrArticle* article(const QString& code) const;
};
ResultOf<ZrCodes> zrReadCodes(const QSqlDatabase& db, bool withPartners);

// The numbers of the documents of `kinds` stored before the section (by
// zrKey), in any store.
ResultOf<QSet<QString>> zrExistingNumbers(const QSqlDatabase& db, const QList<int>& kinds);

// Rows of one document number side by side: a document, in sheet order.
struct ZrRun {
  QString broj;
  std::vector<int> rows;
};
// The runs of equal numbers of `numbers` (row, number in sheet order), and
// the numbers that come back after another document's rows.
struct ZrRuns {
  std::vector<ZrRun> runs;
  QSet<QString> scattered;
};
ZrRuns zrRunsOf(const std::vector<std::pair<int, QString>>& numbers);
// The failure of a document whose rows lie apart.
RowFailure zrScatteredFailure(const ZrRun& run);

// "1 - 1 - 00012/13": store, kind and number as the messages name a
// document.
QString zrDocName(int store, int kind, const QString& broj);

// Writes the lines of one document in one transaction: refused when a
// line's date lies in a locked month (naming the document), a database
// failure as such.  The statement is prepared once.
class ZrLineWriter {
 public:
  explicit ZrLineWriter(const QSqlDatabase& db) : db_(db) {}
  Result write(const std::vector<materials::MaterLine>& lines);

 private:
  QSqlDatabase db_;
  std::optional<QSqlQuery> insert_;
};

// The refusal of a level below 2 of dozFakturiMat.
Result zrCheckImport(const RightsRow& rights);

}  // namespace dx::transfer
