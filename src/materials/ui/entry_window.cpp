#include "materials/ui/entry_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <vector>

#include "access/core/locks.h"
#include "common/core/captions.h"
#include "common/core/doc/lines_model.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/doc/change_notice.h"
#include "materials/core/receipt.h"
#include "materials/ui/form_kit.h"

namespace dx::materials {

// ---- the ground of the entry windows ----------------------------------------------------

EntryWindow::EntryWindow(head::Ask ask, QWidget* parent, CallerOnClose callerOnClose)
    : QWidget(parent), ask_(ask), callerOnClose_(callerOnClose) {
  setAttribute(Qt::WA_DeleteOnClose);
}

EntryWindow::~EntryWindow() {
  if (callerOnClose_ == CallerOnClose::Reset) resetCaller();
}

void EntryWindow::resetCaller() { firma().caller(ask_.caller) = 0; }

void EntryWindow::closeEvent(QCloseEvent* e) {
  if (callerOnClose_ == CallerOnClose::Reset) resetCaller();
  QWidget::closeEvent(e);
}

QGridLayout* EntryWindow::placeRow(QBoxLayout* v, std::span<const controls::Control> table,
                                   controls::Controls& made) {
  auto* g = new QGridLayout;
  v->addLayout(g);
  controls::place(this, g, table, 0, made);
  return g;
}

void EntryWindow::takeControls(controls::Controls& made) {
  boxes_ = std::move(made.boxes);
  labels_ = std::move(made.labels);
  buttons_ = std::move(made.buttons);
}

QLineEdit* EntryWindow::box(const char* name) const { return boxes_.at(name); }
DateBox* EntryWindow::dateBox(const char* name) const { return static_cast<DateBox*>(boxes_.at(name)); }
QString EntryWindow::val(const char* name) const { return controlValue(boxes_.at(name)).toString(); }
void EntryWindow::put(const char* name, const QString& v) { setControlValue(boxes_.at(name), v); }

std::optional<double> EntryWindow::number(const char* name) { return kit::readBoxNumber(box(name)); }

std::optional<Money> EntryWindow::amount(const char* name) {
  const QString t = val(name).trimmed();
  if (t.isEmpty()) return Money();
  const std::optional<Money> m = Money::parse(t);
  if (!m) {
    msgBox(kit::kMsgNotNumber + t, MsgIcon::Warning);
    focus::keepFocus(box(name));
  }
  return m;
}

void EntryWindow::digitsThen(const char* name, QWidget* next) {
  KeyRule k;
  k.allowed = kSetDigits;
  k.successor = next;
  setKeyRule(box(name), k);
}

void EntryWindow::amountThen(const char* name, QWidget* next, const char* allowed) {
  KeyRule k;
  k.allowed = allowed;
  k.conversion = DecimalConversion::CommaToPoint;
  k.successor = next;
  setKeyRule(box(name), k);
}

bool EntryWindow::keyBoxesComplete(const head::KeyCheck& c) {
  return head::keyComplete({box("txtSifMag"), box("txtVidDok"), box("txtBrojDok")}, c);
}

void EntryWindow::wireKeyKeys() {
  digitsThen("txtSifMag", box("txtVidDok"));
  digitsThen("txtVidDok", box("txtBrojDok"));
}

void EntryWindow::wireHeadKeys() {
  wireKeyKeys();
  digitsThen("txtPartner", box("txtOrgDokum"));
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtDatum")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtOrgDatum")));
}

void EntryWindow::askList(const char* list) { requestPick(ask_.caller, ask_.code, list, this); }

bool EntryWindow::giveWayToNextOfKind(const DocKey& key, const std::function<ResultOf<QString>()>& next,
                                      numbering::Book book) {
  const ResultOf<std::optional<QString>> other = numberOfAnotherStore(bazaFirma(), key, next, book);
  if (!reportResult(other) || !other.value) return false;
  msgBox(QString(kMsgNumberOfAnotherStore).arg(key.broj.trimmed(), *other.value), MsgIcon::Information);
  put("txtBrojDok", *other.value);
  return true;
}

void EntryWindow::asksList(const char* button, const char* list) {
  connect(buttons_.at(button), &QPushButton::clicked, this, [this, list] { askList(list); });
}

void EntryWindow::showAsCaller(const char* window) {
  firma().caller(ask_.caller) = ask_.code;
  showWindow(window);
}

void EntryWindow::showReview(const char* review) {
  if (QWidget* w = showWindow(review))
    if (auto* b = w->findChild<QWidget*>("txtSifMag")) focus::moveFocus(b);
}

void EntryWindow::opensAsCaller(const char* button, const char* window) {
  connect(buttons_.at(button), &QPushButton::clicked, this, [this, window] { showAsCaller(window); });
}

void EntryWindow::placeLines(QBoxLayout* v, doc::Document& doc, std::vector<doc::GridColumn> columns,
                             std::function<void(int line)> picked) {
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  model_ = new doc::LinesModel(doc, std::move(columns), this);
  if (picked)
    picked = [this, pick = std::move(picked)](int line) { pickByUser([&] { pick(line); }); };
  doc::setUpLinesGrid(grid_, model_, std::move(picked));
  v->addWidget(grid_, 1);
}

void EntryWindow::wireLineButtons() {
  connect(buttons_["cmdZapisi"], &QPushButton::clicked, this, [this] { saveLine(); });
  connect(buttons_["cmdSnimi"], &QPushButton::clicked, this, [this] { changeLine(); });
  connect(buttons_["cmdBrisi"], &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(buttons_["cmdIzlez"], &QPushButton::clicked, this, [this] { exitPressed(); });
}

void EntryWindow::showArticleNames(const doc::Document& doc, const char* column) {
  articleNames_.readFor(bazaFirma(), doc, column);
  if (model_->rowCount() > 0) emit model_->dataChanged(model_->index(0, 2), model_->index(model_->rowCount() - 1, 2));
  // The columns as wide as the names and amounts now in sight.
  if (isVisible()) fitGridColumns(grid_);
}

bool dateLocked(const QDate& d, QLineEdit* date, QWidget* next) {
  if (!access::ProveriZabrana(bazaFirma(), d)) return false;
  msgBox(access::kMsgPeriodLocked, MsgIcon::Information);
  setControlValue(date, QString());
  focus::moveFocus(next);
  return true;
}

bool EntryWindow::dateLocked(const QDate& d) { return materials::dateLocked(d, box("txtDatum"), box("txtSifMag")); }

void articleBlankToZero(QLineEdit* article) {
  if (controlValue(article).toString().trimmed().isEmpty()) setControlValue(article, "0");
}

void EntryWindow::articleBlankToZero() { materials::articleBlankToZero(box("txtArtikal")); }

void EntryWindow::articleZeroWhenLeftEmpty() {
  focus::onLeave(box("txtArtikal"), [this] { articleBlankToZero(); });
}

bool articleNamed(const QWidget* name, QWidget* article) {
  if (!controlValue(name).toString().trimmed().isEmpty()) return true;
  msgBox("Molam vnesete artikal", MsgIcon::Question, "POGRESEN ARTIKAL !!!");
  focus::moveFocus(article);
  return false;
}

bool EntryWindow::articleNamed() { return materials::articleNamed(box("txtImeArtikal"), box("txtArtikal")); }

void EntryWindow::focusArticle() {
  if (box("txtArtikal")->hasFocus())
    enterArticle();
  else
    focus::moveFocus(box("txtArtikal"));
}

Result EntryWindow::saveLines(doc::Document& doc) {
  // What the boxes show as the save starts: a refusal that reads the
  // document again shows the picked line as a pick of it shows it.
  savingTexts_ = boxTexts();
  const Result r = doc.save(bazaFirma());
  savingTexts_.clear();
  if (!r) {
    // A refusal over another station's change left the document as read
    // again, and shown so.
    if (doc.isDirty()) doc.revert();
    reportResult(r);
  }
  return r;
}

EntryWindow::LineDelete EntryWindow::deleteLineOf(doc::Document& doc, qint64 stavka, const std::function<bool()>& save) {
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) return LineDelete::Declined;
  const int i = doc.findLine(stavka);
  if (i < 0) return LineDelete::Missing;
  doc.removeLine(i);
  if (!save()) return LineDelete::Failed;
  msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
  return LineDelete::Saved;
}

bool EntryWindow::emptiedTold(const doc::Document& doc, const char* title, const char* focus) {
  if (doc.lineCount() > 0) return false;
  msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, title);
  focus::moveFocus(box(focus));
  return true;
}

bool EntryWindow::closedOnExit(const QString& caption) {
  if (caption == kCaptionZavrsi) return false;
  close();
  return true;
}

qint64 EntryWindow::highestLine(const doc::Document& doc) { return doc.lineCount() > 0 ? doc.lineNumber(0) : 0; }

int EntryWindow::savedLine(const doc::Document& doc, int otherwise) {
  const std::vector<qint64>& written = doc.savedLineNumbers();
  return written.empty() ? otherwise : int(written.front());
}

QStringList EntryWindow::boxTexts() const {
  QStringList out;
  for (const auto& [name, b] : boxes_) out << b->text();
  return out;
}

doc::ChangeNotice* EntryWindow::watchDocument(doc::Document& doc, std::function<bool()> changing,
                                              std::function<void()> shown) {
  doc.setUnsaved([this, changing = std::move(changing)] {
    return pickedStavka_ > 0 && changing() && typedIntoPicked();
  });
  return new doc::ChangeNotice(this, doc, std::move(shown));
}

bool EntryWindow::typedIntoPicked() const {
  if (pickedTexts_.size() != static_cast<qsizetype>(boxes_.size())) return false;
  // What the window itself puts into its closed boxes (the next line's
  // number, a name looked up) is not typed.
  qsizetype k = 0;
  for (const auto& [name, b] : boxes_) {
    if (b->isEnabled() && !b->isReadOnly() && b->text() != pickedTexts_[k]) return true;
    ++k;
  }
  return false;
}

void EntryWindow::linePicked(qint64 stavka) {
  pickedStavka_ = stavka;
  pickedTexts_ = boxTexts();
  // A line the user picks puts away the status line of what was read before.
  if (pickingByUser_)
    if (doc::ChangeNotice* notice = doc::ChangeNotice::of(this)) notice->hideStatus();
}

void EntryWindow::pickByUser(const std::function<void()>& pick) {
  pickingByUser_ = true;
  pick();
  pickingByUser_ = false;
}

void EntryWindow::backToPick() {
  if (savingTexts_.size() != pickedTexts_.size() || pickedTexts_.size() != static_cast<qsizetype>(boxes_.size()))
    return;
  // A box the typing changed (typed, or worked out from what was typed) and
  // the read again left as it was: as the pick left it, so that a box the
  // pick does not fill (an amount worked out as the user types) shows what
  // a pick of the line shows, not the figure of the change set aside.
  // A box that shows a stored value in its own letters (a name) is the
  // pick's or the read's to show.
  qsizetype k = 0;
  for (const auto& [name, b] : boxes_) {
    if (savingTexts_[k] != pickedTexts_[k] && b->text() == savingTexts_[k] && !b->property("dxValue").isValid())
      b->setText(pickedTexts_[k]);
    ++k;
  }
}

bool EntryWindow::followPickedLine(const doc::Document& doc, bool changing, const std::function<bool(int)>& reshow,
                                   const std::function<void()>& clear) {
  if (!changing || pickedStavka_ <= 0) {
    pickedStavka_ = 0;
    return false;
  }
  if (typedIntoPicked()) {
    if (doc::ChangeNotice* notice = doc::ChangeNotice::of(this)) notice->setAside();
    backToPick();
  }
  const int i = doc.findLine(pickedStavka_);
  if (i >= 0 && reshow(i)) {
    pickedTexts_ = boxTexts();
    return true;
  }
  pickedStavka_ = 0;
  clear();
  return false;
}

}  // namespace dx::materials
