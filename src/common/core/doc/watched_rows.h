#pragma once
// What a window shows of a table that it reads and writes itself (a row of
// a register, the cheques of one day, the prices of one buyer, the
// locked months), kept as stored: a doc::Watched for the window's change
// notice (common/ui/doc/change_notice.h), with the rows as its last good
// read found them.
//
//   rows_ = std::make_unique<doc::WatchedRows>("dDobkup", QStringList{"dobKluc"},
//                                              [this](const QSqlDatabase& db) { return readShown(db); });
//   rows_->setUnsaved([this] { return hasUnsavedEntry(); });
//   if (reportResult(rows_->read(bazaFirma()))) show(rows_->rows());
//
// `read` reads what the window shows now (the row of the key in its boxes,
// the lines of its period): the values of each row, in an order of its own.
// read() keeps what it read as the rows read; a read that fails leaves the
// rows of the last good read, and the window shows them on.  Another
// station's or window's write of the table has the next check read again:
// rows that differ from those read are taken (readAgainIfChanged, *changed)
// and the window's notice shows them; nothing while the window holds
// something typed (setUnsaved) or shows nothing (clear()).  After its own
// write the window reads again (read()), so that its own write is not told
// back to it as another's.
//
// A write of the window (ChangeNotice::write) is tested against what was
// read: inside the saving transaction, before anything is written,
// stillAsRead() reads the rows again by what the window read them by (the
// key it keeps as read, never the boxes' new text) and refuses the write
// with doc::documentChanged() when they differ; the notice then reads them
// again over what was typed, which is set aside and said.  A window that
// shows nothing stored (clear()) has nothing to test.  Its reader reads by
// the key of the rows read, so that a key typed over in the boxes is not
// compared.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/doc/change_watch.h"
#include "common/core/result.h"

namespace dx::doc {

class WatchedRows : public Watched {
 public:
  using Rows = std::vector<QVariantList>;
  using Reader = std::function<ResultOf<Rows>(const QSqlDatabase&)>;

  // Rows of `table`, whose notices name a row by `noticeColumns`.
  WatchedRows(QString table, QStringList noticeColumns, Reader read);

  // Reads what the window shows; on failure the rows of the last good read
  // stay (and the failure is returned under "Greska pri citanje").
  Result read(const QSqlDatabase& db);
  // The rows as the last good read found them.
  const Rows& rows() const { return rows_; }
  // Whether a read has succeeded since the last clear().
  bool holdsRead() const { return shown_; }
  // The window shows nothing stored (a new row being entered, an empty
  // selection): nothing to read again.
  void clear();
  // Something typed into the window is not saved: not read over it.
  void setUnsaved(std::function<bool()> unsaved) { unsaved_ = std::move(unsaved); }
  // The rows are also read from `table` (an asset's card: its movements
  // and the asset itself), whose notices name a row by `noticeColumns`.
  void alsoReadsFrom(const QString& table, const QStringList& noticeColumns) {
    further_.emplace_back(table, noticeColumns);
  }
  // What a write of the window writes of the rows read, when not all of
  // them (the chosen article's row before the rows of the grid beside it):
  // the test at the write compares that part only.
  void setWritten(std::function<Rows(const Rows&)> part) { written_ = std::move(part); }
  // Inside the saving transaction: ok when nothing is shown as stored or the
  // rows (their written part) stand as read; else doc::documentChanged().
  // A read that fails is the write's failure, under `title`.
  Result stillAsRead(const QSqlDatabase& db, const QString& title = kTitleGreskaZapisuvanje);
  // The read running is that test: a reader that keeps a record of its own
  // for the window's writer (a doc::AsRead) keeps it only from a read that
  // is not.
  bool testing() const { return testing_; }

  QString watchedTable() const override { return table_; }
  QStringList noticeColumns() const override { return noticeColumns_; }
  std::vector<std::pair<QString, QStringList>> furtherTables() const override { return further_; }
  // Any row's notice has the rows compared: a row's key may change.
  bool namedBy(const QString& payload) const override;
  const void* writer() const override { return this; }
  bool holdsUnsaved() const override { return unsaved_ && unsaved_(); }
  bool noWriterSinceRead(const QSqlDatabase& db) const override;
  Result readAgainIfChanged(const QSqlDatabase& db, bool* changed,
                            const std::function<void(const QSqlDatabase&)>& alongside) override;

 private:
  void noteRead(const QSqlDatabase& db);

  QString table_;
  QStringList noticeColumns_;
  std::vector<std::pair<QString, QStringList>> further_;
  Reader read_;
  std::function<bool()> unsaved_;
  std::function<Rows(const Rows&)> written_;
  Rows rows_;
  bool shown_ = false;
  bool testing_ = false;
  // Where the table stood at the last good read.
  QString readOn_;
  quint64 readOpening_ = 0;
  FileVersion readVersion_;
  quint64 readWriters_ = 0;
};

}  // namespace dx::doc
