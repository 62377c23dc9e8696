#pragma once
// A list read a page at a time along its order: each page starts after the
// last row read (the keys of that row in the statement), so a long list
// costs only the pages the user scrolls to.  The rows read so far, and
// whether more stand.
//
//   class ReviewRows : public PagedRead<ReviewRow, ReviewFilter> {
//    public:
//     bool fetchMore(Result* error = nullptr) override;  // the page after rows().back()
//   };
//   ReviewRows rows;
//   if (Result r = rows.open(db, filter); !r) report(r);   // the first page
//
// A fetchMore of one statement reads its page with readPage:
//   return readPage(sql, params, error, [](const QSqlQuery& q) { ReviewRow r; ...; return r; });
// one whose rows an area's own reader reads takes them with takePage:
//   return takePage(readRows(db_, sql, params), error);
#include <QSqlDatabase>
#include <QSqlQuery>
#include <iterator>
#include <vector>

#include "common/core/result.h"

namespace dx {

template <typename Row, typename Filter, int Page = 200>
class PagedRead {
 public:
  static constexpr int kPage = Page;
  virtual ~PagedRead() = default;

  // Reads the first page of the list `filter` names on `db`.
  Result open(const QSqlDatabase& db, const Filter& filter) {
    db_ = db;
    filter_ = filter;
    rows_.clear();
    atEnd_ = false;
    Result r;
    fetchMore(&r);
    return r;
  }
  // Reads the next page; false when none was read (at the end, or a failed
  // read, reported in *error).
  virtual bool fetchMore(Result* error = nullptr) = 0;
  bool atEnd() const { return atEnd_; }
  const std::vector<Row>& rows() const { return rows_; }
  const Filter& filter() const { return filter_; }
  // Forgets the rows; nothing more is read until the next open().
  void clear() {
    rows_.clear();
    atEnd_ = true;
  }

 protected:
  // Runs the page's statement `sql` (its LIMIT kPage in it) with `params`
  // and takes each row with `take`: the list ends when fewer than a page
  // came, and at a failed read, reported in *error.  Whether rows came.
  // `forwardOnly` false: the client takes the page whole (a server's
  // client, Dialect::pagesForwardOnly).
  template <typename Take>
  bool readPage(const QString& sql, const QVariantList& params, Result* error, Take take, bool forwardOnly = true) {
    QSqlQuery q(db_);
    q.setForwardOnly(forwardOnly);
    Result r = run(q, sql, params, kTitleGreskaCitanje);
    if (!r) {
      atEnd_ = true;
      if (error) *error = r;
      return false;
    }
    int n = 0;
    while (q.next()) {
      rows_.push_back(take(q));
      ++n;
    }
    if (n < kPage) atEnd_ = true;
    return n > 0;
  }
  // Takes the page another reader read (its LIMIT kPage in the statement):
  // the list ends when fewer than a page came, and at a failed read,
  // reported in *error.  Whether rows came.
  bool takePage(ResultOf<std::vector<Row>> page, Result* error) {
    if (!page) {
      atEnd_ = true;
      if (error) *error = page;
      return false;
    }
    atEnd_ = page.value.size() < size_t(kPage);
    if (page.value.empty()) return false;
    rows_.insert(rows_.end(), std::make_move_iterator(page.value.begin()), std::make_move_iterator(page.value.end()));
    return true;
  }

  QSqlDatabase db_;
  Filter filter_;
  std::vector<Row> rows_;
  bool atEnd_ = true;
};

}  // namespace dx
