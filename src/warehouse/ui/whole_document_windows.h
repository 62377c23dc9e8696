#pragma once
// The windows the review opens on its current document: the copy into a new
// document (frmKopirajMag) and the change of the header (frmPromeniMag),
// which shows the header as stored and keeps it so
// (materials/ui/stored_head.h).
#include <QWidget>

#include "warehouse/core/whole_document.h"

class QLineEdit;

namespace dx::materials {
class StoredHead;
}

namespace dx::warehouse {

class FrmKopirajMag : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKopirajMag";
  explicit FrmKopirajMag(QWidget* parent = nullptr);
  // "kopiraj": true when the document was copied (the window then closes).
  bool kopiraj();

 private:
  QLineEdit* box(const char* n) const;
  WarehouseDocKey source_;
  bool haveSource_ = false;
};

class FrmPromeniMag : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPromeniMag";
  explicit FrmPromeniMag(QWidget* parent = nullptr);
  ~FrmPromeniMag() override;
  // "promeni": true when the header was written (the window then closes).
  bool promeni();

 private:
  QLineEdit* box(const char* n) const;
  WarehouseDocKey key_;
  // As stored: an untouched carrier and vehicle keep the note.
  materials::StoredHead* head_ = nullptr;
};

void registerWholeDocumentWindows();

}  // namespace dx::warehouse
