#pragma once
// The head of one stored document that a change window shows in its boxes
// and writes over every line of the document (the stock documents'
// frmPromeni, the warehouse documents' frmPromeniMag), kept as stored on
// the window's change notice (common/ui/doc/change_notice.h).
//
// The window fills its boxes from the review it was opened from and then
// makes the head, which reads the document's first line as stored and
// shows it.  Another station's or window's change of the document is read
// again when the window comes to the front (on a server as soon as it is
// told) and said in the status line, unless a change is typed into the
// boxes: its save is then refused, the change set aside and the head shown
// as stored; a document deleted shows an empty head.  The change goes through write(), given the document as the
// window last read it (doc/as_read.h, read with each read of the head
// that succeeds): a failure keeps what was typed, said once, for the next
// press; a change refused because another station changed the document
// since (DocRefusal::DocumentChanged) reads the head again and shows it.
//
//   head_ = new StoredHead(this, {"dMater", {"matMagacin", "matVidDok", "matBrojDok"},
//                                 "SELECT matPartner, matDatum FROM dMater WHERE ... ORDER BY matStavka",
//                                 headPlace(key)},
//                          {key.magacin, key.vid, key.broj},
//                          {{"txtSifDob", StoredHead::text}, {"txtDatDok", StoredHead::date}});
//   if (!head_->write([&](const doc::AsRead& read) { return changeDocument(..., read); })) return false;
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/result.h"

class QWidget;

namespace dx::doc {
class ChangeNotice;
class WatchedRows;
}  // namespace dx::doc

namespace dx::materials {

class StoredHead : public QObject {
  Q_OBJECT
 public:
  // Where the head is read: the lines' table, the columns of the
  // document's key (as its notices name it), and the query of the head's
  // columns under the key's values, its first row the head; and the
  // document's lines as its write tests them (read with the head).
  struct Source {
    QString table;
    QStringList keyColumns;
    QString sql;
    doc::LinesPlace place;
  };
  // A control of the head (a box, or a name label) and the text it shows
  // of the column of the same place in the query.
  struct Field {
    const char* control;
    QString (*shown)(const QVariant& stored);
  };
  static QString text(const QVariant& stored);
  // A date as the boxes show it; no date, an empty box.
  static QString date(const QVariant& stored);

  StoredHead(QWidget* window, Source source, QVariantList key, std::vector<Field> fields);
  ~StoredHead() override;

  // What `control` showed of the head when it was last shown as stored (as
  // the review gave it, when no read has succeeded).
  QString shownText(const char* control) const;
  // The change of the head, written by `step` (ChangeNotice::write) under
  // the document as last read; refused as changed since, the head read
  // again and shown.
  bool write(const std::function<Result(const doc::AsRead& read)>& step);

 private:
  void show();
  QStringList typed() const;

  QWidget* window_;
  std::vector<Field> fields_;
  QStringList shown_;  // each field's text as last shown
  std::unique_ptr<doc::WatchedRows> rows_;
  doc::ChangeNotice* notice_ = nullptr;
  doc::AsRead read_;  // the document as the head was last read
};

}  // namespace dx::materials
