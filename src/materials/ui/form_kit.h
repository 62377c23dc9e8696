#pragma once
// Small builders of the document windows: named boxes, labels and buttons in
// the display font, the look-up of a code's name or row, and the reading of
// a typed number.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <functional>
#include <optional>
#include <span>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::materials::kit {

// A box; `cyrillic` boxes hold texts shown in the display font (names).
inline QLineEdit* box(QWidget* parent, const char* name, const char* tip = "", bool cyrillic = false) {
  QLineEdit* e = cyrillic ? new CyrLineEdit(parent) : new QLineEdit(parent);
  e->setObjectName(name);
  if (*tip) e->setToolTip(cyr::toDisplay(tip));
  return e;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  cyr::setCaption(l, caption);
  return l;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  return cyr::button(parent, name, caption);
}

// What the boxes of the stock-document windows show, by their names: a
// column of the document's lines (dMater) or of the code list a name comes
// from, in the format the box shows it.  The same name means the same
// column in every window that uses it.
struct DocBox {
  const char* box;
  const char* table;
  const char* column;
  value::Format format = value::Format::Default;
};
inline constexpr DocBox kDocBoxes[] = {
    {"txtSifMag", "dMater", "matMagacin"},
    {"txtImeMag", "dDelObj", "delIme"},
    {"txtVidDok", "dMater", "matVidDok"},
    {"txtImeDok", "dDokum", "dokOpis"},
    {"txtVidNalog", "dMater", "matVidNalog"},
    {"txtBrojDok", "dMater", "matBrojDok"},
    {"txtStavka", "dMater", "matStavka"},
    {"txtDatum", "dMater", "matDatum"},
    {"txtDatDok", "dMater", "matDatum"},
    {"txtDospeva", "dMater", "matDospeva"},
    {"txtValDok", "dMater", "matDospeva"},
    {"txtDatPoc", "dMater", "matDatum"},
    {"txtDatZav", "dMater", "matDatum"},
    {"txtPartner", "dMater", "matPartner"},
    {"txtSifDob", "dMater", "matPartner"},
    {"txtSifPartner", "dMater", "matPartner"},
    {"txtSifDobavuvac", "dMater", "matPartner"},
    {"txtImePartner", "dDobkup", "dobIme1"},
    {"txtImeDobavuvac", "dDobkup", "dobIme1"},
    {"txtPatnik", "dMater", "matPatnik"},
    {"txtOrgDokum", "dMater", "matOrgDokum"},
    {"txtOrgDok", "dMater", "matOrgDokum"},
    {"txtOrgDatum", "dMater", "matOrgDatum"},
    {"txtOrgDat", "dMater", "matOrgDatum"},
    {"txtZabeleska", "dMater", "matZabeleska"},
    {"txtDeviza", "dMater", "matDeviza"},
    {"txtKurs", "dMater", "matDevKurs"},
    {"txtArtikal", "dMater", "matArtikal"},
    {"txtImeArtikal", "dArtikal", "artOpis"},
    {"txtEdm", "dMater", "matEdm"},
    {"txtGrupa", "dMater", "matGrupa"},
    {"txtGrupa1", "dMater", "matGrupa"},
    {"txtGrupa2", "dMater", "matGrupa"},
    {"txtPaketi", "dMater", "matPaketi"},
    {"txtKolicina", "dMater", "matKolicina", value::Format::Quantity},
    {"txtRabatProc", "dMater", "matRabatProc"},
    {"txtTarifa", "dMater", "matTarifa"},
    {"txtProcent", "dMater", "matProcent"},
    {"txtFaktCena", "dMater", "matFaktCena", value::Format::Price},
    {"txtProdazna", "dMater", "matProdazna", value::Format::Price},
    {"txtDanok", "dMater", "matDanok", value::Format::Price},
    {"txtDDV", "dMater", "matDanok", value::Format::Price},
    {"txtRabatIzn", "dMater", "matRabatIzn", value::Format::Price},
    {"txtDevCena", "dMater", "matDevCena", value::Format::Price},
    {"txtZavTros", "dMater", "matZavTros", value::Format::Price},
    {"txtProfCentar", "dMater", "matProfCentar"},
    {"txtKontPartner", "dDobkup", "dobRabat2"},
    // A line's amount and the document's totals.
    {"txtIznos", "dMater", "matFaktCena", value::Format::Amount},
    {"txtVkupno", "dMater", "matFaktCena", value::Format::Amount},
    {"txtVkDDV", "dMater", "matDanok", value::Format::Amount},
    {"txtZaNaplata", "dMater", "matFaktCena", value::Format::Amount},
    {"txtVkBezDDV", "dMater", "matFaktCena", value::Format::Amount},
    {"txtVkSoDDV", "dMater", "matFaktCena", value::Format::Amount},
};

// Says, for every box of `window` named in kDocBoxes, what it shows at its
// widest (common/ui/box_width.h).
inline void holdsDocColumns(QWidget* window) {
  for (QLineEdit* e : window->findChildren<QLineEdit*>())
    for (const DocBox& b : kDocBoxes)
      if (e->objectName() == QLatin1String(b.box)) holdsColumn(e, b.table, b.column, b.format);
}

// A grid the user reads but does not type into; `wholeRows`: a click picks
// the whole row.
inline QTableView* readOnlyGrid(QWidget* parent, const char* name, bool wholeRows) {
  auto* t = new QTableView(parent);
  t->setObjectName(name);
  if (wholeRows) t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return t;
}

// The stored text of a box or label (a name box keeps its 7-bit text).
inline QString text(const QWidget* w) {
  if (auto* c = qobject_cast<const CyrLineEdit*>(w)) return c->value();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return cyr::labelText(l);
  return {};
}
inline void setText(QWidget* w, const QString& t) { setControlValue(w, t); }

// The name of `code` from `sql` (one bound key), or nullopt when the key is
// not a whole number or is not in the table, or the read failed (`error`,
// when given, says which: a failed read is no code without a row).
inline std::optional<QString> nameOf(const char* sql, const QString& code, Result* error = nullptr) {
  if (error) *error = Result::ok();
  const auto v = value::readWhole(code.trimmed());
  if (!v) return std::nullopt;
  QSqlQuery q = exec(bazaFirma(), sql, {*v});
  if (q.lastError().isValid()) {
    if (error) *error = Result::dbError(q.lastError(), kTitleGreskaCitanje);
    return std::nullopt;
  }
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

inline constexpr const char* kSqlStore = "SELECT delIme FROM dDelObj WHERE delKluc = ?";
inline constexpr const char* kSqlKind = "SELECT dokOpis FROM dDokum WHERE dokKluc = ?";
inline constexpr const char* kSqlPartner = "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?";

// The first row of `sql` (one bound key) in the company's database.  A
// read that fails (the server out of reach) finds nothing and keeps its
// error in `read`, so that the window tells it as the failure it is and
// not as a code without a row.
struct RowLookup {
  bool found = false;
  QVariantList values;
  Result read;
  bool failed() const { return !read.isOk(); }
};
inline RowLookup lookUpRow(const QString& sql, const QVariant& key) {
  QSqlQuery q = exec(bazaFirma(), sql, {key});
  RowLookup l;
  if (q.lastError().isValid()) {
    l.read = Result::dbError(q.lastError(), kTitleGreskaCitanje);
    return l;
  }
  if (q.next()) {
    l.found = true;
    for (int i = 0; i < q.record().count(); ++i) l.values << q.value(i);
  }
  return l;
}
// What a window's look-up of a code came to.
enum class Looked { Found, Missing, Failed };

// A look-up of `window` that failed is told as the window's reads are
// (doc::ChangeNotice::read): once, and not again until a read succeeds.
// True when it failed; what the window shows and what was typed stay.
inline bool lookUpFailed(QWidget* window, const RowLookup& l) { return doc::lookUpFailed(window, l.read); }
// A look-up a save makes before it writes: its failure is the save's own
// and is told for the save (once, as a failed write is), whatever the reads
// before it told.  True when it failed; nothing is written and what the
// window shows and what was typed stay.
inline bool saveLookUpFailed(const RowLookup& l) {
  if (!l.failed()) return false;
  reportResult(l.read);
  return true;
}

// Whether `table` has a row, read as a look-up (a failed read in `read`).
inline RowLookup anyRow(const char* table) {
  QSqlQuery q = exec(bazaFirma(), QString("SELECT 1 FROM %1 LIMIT 1").arg(quoteIdent(table)));
  RowLookup l;
  if (q.lastError().isValid()) l.read = Result::dbError(q.lastError(), kTitleGreskaCitanje);
  else l.found = q.next();
  return l;
}

// Shows in `nameBox` the name of `code` from `sql`: empty when the code has
// no row (Missing, also for a code that is no whole number; the window
// then asks its list where it does).  A window shows the names of the
// codes it holds, never a name of its own.  A read that fails keeps the
// name shown and is told as the window's look-ups are (lookUpFailed):
// Failed, and the window opens no list.
//
//   if (kit::showName(box("txtImeMag"), kit::kSqlStore, val("txtSifMag")) == kit::Looked::Missing)
//     askList("frmDelobj1");
inline Looked showName(QWidget* nameBox, const char* sql, const QString& code) {
  Result error;
  const std::optional<QString> name = nameOf(sql, code, &error);
  if (lookUpFailed(nameBox->window(), RowLookup{.read = error})) return Looked::Failed;
  setText(nameBox, name.value_or(QString()));
  return name ? Looked::Found : Looked::Missing;
}

// Puts the store `code` into `codeBox` and its name into `nameBox`.
inline void putStore(QLineEdit* codeBox, QWidget* nameBox, const QString& code) {
  codeBox->setText(code);
  showName(nameBox, kSqlStore, code);
}

inline constexpr const char* kMsgNotNumber = "Vnesenata vrednost ne e broj: ";

// The number typed in a box; an empty box is 0 when `emptyIsZero`.  Text
// that is no number is refused with a warning, and the focus stays on the box.
inline std::optional<double> readBoxNumber(QLineEdit* b, bool emptyIsZero = true) {
  const QString t = b->text().trimmed();
  if (t.isEmpty() && emptyIsZero) return 0.0;
  const std::optional<double> v = value::readNumber(t);
  if (!v) {
    msgBox(kMsgNotNumber + t, MsgIcon::Warning);
    focus::keepFocus(b);
  }
  return v;
}

// A test of a line's boxes before the line is written: when `failed`, the
// user reads `text` under `title`.
struct EntryCheck {
  bool failed;
  const char* title;
  const char* text;
};

// Shows every failed check in its order; true when any failed.
inline bool showFailedChecks(std::span<const EntryCheck> checks) {
  bool failed = false;
  for (const EntryCheck& c : checks)
    if (c.failed) {
      msgBox(c.text, MsgIcon::Critical, c.title);
      failed = true;
    }
  return failed;
}

// The closing warning of a line refused for its boxes.
inline void warnIncompleteLine() {
  msgBox("Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!", MsgIcon::Warning,
         "Nepotpoln vnes !!!");
}

// A receipt of imported goods names its currency (not denars) and the rate of
// the customs declaration before an article is typed: each one missing is
// asked for, the focus on the first.  An empty rate box becomes 0.  True
// when one is missing.
inline bool importTermsMissing(QLineEdit* deviza, QLineEdit* kurs) {
  bool missing = false;
  const QString dev = controlValue(deviza).toString().trimmed();
  if (dev.isEmpty() || dev.compare("MKD", Qt::CaseInsensitive) == 0) {
    msgBox("Molam odberete vo koj DEVIZA e uvoznata faktura!", MsgIcon::Information, "ODBERETE DEVIZA !!!");
    focus::moveFocus(deviza);
    missing = true;
  }
  if (controlValue(kurs).toString().trimmed().isEmpty()) setText(kurs, "0");
  if (value::readNumber(controlValue(kurs).toString()).value_or(0) == 0) {
    msgBox("Molam vnesete go KURSOT od UCD po koj e carineta stokata!", MsgIcon::Information,
           "VNESETE  KURS  OD  UCD!!");
    if (!missing) focus::moveFocus(kurs);
    missing = true;
  }
  return missing;
}

// Enter or Return in a grid does what its double click does; other keys do
// their usual:  grid->installEventFilter(new EnterActs(grid, [this] { drill(); }));
class EnterActs : public QObject {
 public:
  EnterActs(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        f_();
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};

// The wait cursor while a list is read.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The name of the store `code` for a book over a store; with no store in
// the list at all every whole number passes, unnamed.  nullopt: the code is
// no whole number or not among the stores, or the read failed (`error`,
// when given, says so: a failed read is no store missing).
inline std::optional<QString> bookStoreName(const QString& code, Result* error = nullptr) {
  Result read;
  if (error) *error = Result::ok();
  if (!value::readWhole(code.trimmed())) return std::nullopt;
  if (const auto name = nameOf(kSqlStore, code, &read)) return name;
  const RowLookup any = read.isOk() ? anyRow("dDelObj") : RowLookup{.read = read};
  if (any.failed()) {
    if (error) *error = any.read;
    return std::nullopt;
  }
  if (!any.found) return QString();
  return std::nullopt;
}

}  // namespace dx::materials::kit
