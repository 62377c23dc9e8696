#pragma once
// The copy window "Kopiranje na dokumentot: ..." and the change window
// "Promena na dokumentot: ...", opened by the copy and change buttons of the
// invoice and receipt reviews.  Each takes its document, when it loads, from
// the review its caller code names: the review's store and kind boxes and
// the current row of its list of document heads.  The change window then
// shows the head as stored and keeps it so (stored_head.h).
#include <QSqlRecord>
#include <QWidget>

#include <cstdint>

#include "common/core/session.h"

#include "materials/core/doc_maintenance.h"

class QLineEdit;
class QLabel;

namespace dx::materials {

class StoredHead;

// A review that writes its documents under an area of its own (rights,
// posted test, journal numbers: doc_rights.h) says so to the copy and
// change windows it opens.
class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  virtual const DocRights& documentArea() const = 0;
};

// The document a review shows in its current head row.
struct OpenerDocument {
  bool found = false;
  QString opener;  // the review's window name
  bool invoiceArea = false;  // opened by an invoicing review (rights dozFakturiMat)
  bool keepNumber = false;   // the copy proposes the source number
  const DocRights* area = nullptr;  // the review's own area (DocumentOpener), else the receipts' or invoices'
  const DocRights& writeArea() const { return area ? *area : invoiceArea ? kInvoiceRights : kReceiptRights; }
  QString storeText, kindText;
  DocKey key;
  QSqlRecord row;
};
// From the caller codes of the reviews: PovikuvacFaktPreglMat 1 (invoice
// review) and 2 (outlet sales review), else PovikuvacPriemPreglMat 1
// (receipt review) and 3 (outlet purchases review).
OpenerDocument openerDocument();

class FrmKopiraj : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKopiraj";
  static constexpr const char* kAsk = "Dali sakate da go izvrsite kopiranjeto na prikazaniot dokument  ";
  explicit FrmKopiraj(QWidget* parent = nullptr);
  ~FrmKopiraj() override;
  // "kopiraj": true when the document was copied (the window then closes).
  bool kopiraj();
  const OpenerDocument& source() const { return source_; }

 private:
  QLineEdit* box(const char* n) const;
  bool checkBoxes();
  OpenerDocument source_;
};

class FrmPromeni : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPromeni";
  static constexpr const char* kAsk = "Dali sakate da ja izvrsite promenata na prikazaniot dokument  ";
  explicit FrmPromeni(QWidget* parent = nullptr);
  ~FrmPromeni() override;
  // "promeni": true when the change was written (the window then closes).
  bool promeni();
  const OpenerDocument& document() const { return doc_; }

 private:
  QLineEdit* box(const char* n) const;
  OpenerDocument doc_;
  StoredHead* head_ = nullptr;
};

// The copy and change buttons of a review (cmdKopiraj, cmdPromena): each
// opens its window (frmKopiraj, frmPromeni) on the review's current row,
// the review named by the caller code it sets first (openerDocument): an
// invoicing review's code under PovikuvacFaktPreglMat; a receipt review's
// under PovikuvacPriemPreglMat, the invoicing code cleared.
void opensDocumentEditors(QWidget* review, Caller caller, std::uint8_t code);

// Whether a code not in its list asks the list when the list has no rows.
enum class EmptyListAsked { No, Yes };

// The boxes of a copy window's new document, by their names: the store
// (txtSifMag, its name in lblImeDel) and kind (txtVidDok, lblImeDok) take
// digits, and Enter moves from the store to the kind, to the number
// (txtBrojDok) and to the partner (txtSifDob); the store's name is looked up
// as the focus leaves its box and the kind's as it enters the number's, an
// empty code read as 0 first; a code not in its list asks the list
// (frmDelobj1, frmViddok1) under `caller` and `code`.
void copyKeyBoxes(QWidget* w, Caller caller, std::uint8_t code, EmptyListAsked empty);

// The partner box of a change window (txtSifDob, its name in lblImeDob):
// digits, Enter moves to the document's date (txtDatDok), and the
// partner's name is looked up as the focus enters the date, an empty code
// read as 0 first; a partner not in the list asks frmDelPar1 under
// `caller` and `code`.
void changePartnerBox(QWidget* w, Caller caller, std::uint8_t code, EmptyListAsked empty);

void registerDocEditWindows();

}  // namespace dx::materials
