#include "materials/ui/stored_head.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/doc/watched_rows.h"
#include "common/core/value.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::materials {

QString StoredHead::text(const QVariant& stored) { return stored.toString(); }

QString StoredHead::date(const QVariant& stored) {
  const QDate d = value::dateFromDb(stored);
  return d.isValid() ? value::date(d) : QString();
}

StoredHead::StoredHead(QWidget* window, Source source, QVariantList key, std::vector<Field> fields)
    : QObject(window), window_(window), fields_(std::move(fields)) {
  for (const Field& f : fields_) {
    QWidget* c = window_->findChild<QWidget*>(f.control);
    if (auto* box = qobject_cast<QLineEdit*>(c)) shown_ << box->text();
    else shown_ << (qobject_cast<QLabel*>(c) ? cyr::labelText(static_cast<QLabel*>(c)) : QString());
  }
  rows_ = std::make_unique<doc::WatchedRows>(
      source.table, source.keyColumns,
      [this, sql = source.sql, place = source.place, key = std::move(key)](
          const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        QSqlQuery q(db);
        if (Result r = run(q, sql, key, kTitleGreskaCitanje); !r) return r;
        doc::WatchedRows::Rows head;
        if (q.next()) {
          QVariantList texts;
          for (int i = 0; i < int(fields_.size()); ++i) texts << fields_[i].shown(q.value(i));
          head.push_back(texts);
        }
        // What the next write tests, kept only with a head that was read
        // (not by the test at the write itself).
        if (rows_->testing()) return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(head));
        ResultOf<doc::AsRead> read = doc::readAsRead(db, {place});
        if (!read) return read;
        read_ = std::move(read.value);
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(head));
      });
  // A change typed into the boxes is not read over: its save is refused
  // over another station's change, and the head read again then.
  rows_->setUnsaved([this] { return typed() != shown_; });
  notice_ = new doc::ChangeNotice(window_, *rows_, [this] {
    if (typed() != shown_) notice_->setAside();
    show();
  });
  notice_->read([this] { return rows_->read(bazaFirma()); }, [this] { show(); });
}

StoredHead::~StoredHead() = default;

QString StoredHead::shownText(const char* control) const {
  for (int i = 0; i < int(fields_.size()); ++i)
    if (qstrcmp(fields_[i].control, control) == 0) return shown_.value(i);
  return {};
}

bool StoredHead::write(const std::function<Result(const doc::AsRead& read)>& step) {
  // Refused over another station's change, the notice reads the head again
  // and shows it as it now stands.
  return notice_->write([&] { return step(read_); });
}

// The boxes' texts, each name label as last shown: only a box is typed into.
QStringList StoredHead::typed() const {
  QStringList out;
  for (int i = 0; i < int(fields_.size()); ++i) {
    auto* box = window_->findChild<QLineEdit*>(fields_[i].control);
    out << (box ? box->text() : shown_.value(i));
  }
  return out;
}

void StoredHead::show() {
  const doc::WatchedRows::Rows& rows = rows_->rows();
  // A document deleted: its head empty.
  const QVariantList head = rows.empty() ? QVariantList() : rows.front();
  shown_.clear();
  for (int i = 0; i < int(fields_.size()); ++i) {
    const QString t = head.value(i).toString();
    QWidget* c = window_->findChild<QWidget*>(fields_[i].control);
    if (auto* box = qobject_cast<QLineEdit*>(c)) box->setText(t);
    else if (auto* label = qobject_cast<QLabel*>(c)) cyr::setCaption(label, t);
    shown_ << t;
  }
}

}  // namespace dx::materials
