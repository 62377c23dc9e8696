#include "common/conventions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/format.h"
#include "common/messages.h"
#include "common/session.h"

namespace dx {

// ---------------------------------------------------------------------------
// Database-error report

QString greskaBazaText(const QString& label, const DbError& e) {
  return label + QString::number(e.number) + " - " + e.description + "\r\n";
}

void PrikaziGreskiBaza(const QString& title, const QString& label, const std::vector<DbError>& errors,
                       const std::function<void()>& cancelPending) {
  for (const DbError& e : errors) msgBox(greskaBazaText(label, e), MsgIcon::Critical, title, MsgButtons::Ok);
  // A failure that left no error behind still drops its pending change.
  if (cancelPending) cancelPending();
}

void PrikaziGreskiBaza(const QString& title, const QString& label, const QSqlError& error,
                       const std::function<void()>& cancelPending) {
  std::vector<DbError> errors;
  if (error.type() != QSqlError::NoError) errors.push_back(toDbError(error));
  PrikaziGreskiBaza(title, label, errors, cancelPending);
}

// ---------------------------------------------------------------------------
// Key filter

namespace {

bool keyInAllowedSet(int key, const char* allowed) {
  for (const char* p = allowed; *p; ++p)
    if (static_cast<unsigned char>(*p) == key) return true;
  return false;
}

}  // namespace

void FiltrirajZnak(int& key, const char* allowed, DecimalConversion conversion, QWidget* successor, bool silent) {
  if (conversion == DecimalConversion::CommaToPoint && key == ',') key = '.';
  else if (conversion == DecimalConversion::PointToComma && key == '.') key = ',';

  if (key == 13 && successor) successor->setFocus();

  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';

  // Backspace, Enter and the control keys pass; Escape (27) does not.
  if (key < 27) return;

  if (allowed && !keyInAllowedSet(key, allowed)) {
    key = 0;
    if (!silent) beep();
  }
}

void SamoIznosi(int& key) { FiltrirajZnak(key, kSetAmount); }
void SamoBrojki(int& key) { FiltrirajZnak(key, kSetDigits); }

int keyCodeOf(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
  }
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  const bool alt = mods.testFlag(Qt::AltModifier);
  const bool meta = mods.testFlag(Qt::MetaModifier);
  // Ctrl+Alt is AltGr on many keyboards and types a character; Ctrl, Alt or
  // Meta alone make a shortcut.
  if ((ctrl || alt || meta) && !(ctrl && alt)) return -1;
  if (text.size() != 1) return -1;
  const int c = text.at(0).unicode();
  if (c < 32 || c == 127) return -1;
  return c;
}

namespace {

constexpr const char* kKeyRuleFilterName = "dxKeyRuleFilter";

class KeyRuleFilter : public QObject {
 public:
  KeyRuleFilter(QLineEdit* box, const KeyRule& rule) : QObject(box), box_(box) {
    setObjectName(kKeyRuleFilterName);
    setRule(rule);
  }

  void setRule(const KeyRule& rule) {
    rule_ = rule;
    successor_ = rule.successor;
  }
  const KeyRule& rule() const { return rule_; }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != box_) return false;
    if (e->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (rule_.selectOnFocus && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        OznaciTekst(box_);
      return false;
    }
    if (e->type() != QEvent::KeyPress || redelivering_) return false;

    auto* ke = static_cast<QKeyEvent*>(e);
    int key = keyCodeOf(ke->key(), ke->modifiers(), ke->text());
    if (key < 0) return false;  // not a character: navigation keys, shortcuts

    if (!rule_.filter) {
      if (key == 13 && successor_) successor_->setFocus();
      return false;
    }

    const int typed = key;
    FiltrirajZnak(key, rule_.allowed, rule_.conversion, successor_.data(), rule_.silent);
    if (key == 0) {
      ke->accept();
      return true;
    }
    if (key == typed) return false;

    // The character changed (upper case, decimal sign): the box gets the new one.
    const int qtKey = (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key;
    QKeyEvent changed(QEvent::KeyPress, qtKey, ke->modifiers(), QString(QChar(key)), ke->isAutoRepeat(),
                      ke->count());
    redelivering_ = true;
    QCoreApplication::sendEvent(box_, &changed);
    redelivering_ = false;
    ke->accept();
    return true;
  }

 private:
  QLineEdit* box_;
  KeyRule rule_;
  QPointer<QWidget> successor_;
  bool redelivering_ = false;
};

KeyRuleFilter* findKeyRuleFilter(const QLineEdit* box) {
  if (!box) return nullptr;
  auto* o = box->findChild<QObject*>(kKeyRuleFilterName, Qt::FindDirectChildrenOnly);
  return static_cast<KeyRuleFilter*>(o);
}

}  // namespace

void setKeyRule(QLineEdit* box, const KeyRule& rule) {
  if (!box) return;
  if (KeyRuleFilter* f = findKeyRuleFilter(box)) {
    f->setRule(rule);
    return;
  }
  box->installEventFilter(new KeyRuleFilter(box, rule));
}

const KeyRule* keyRule(const QLineEdit* box) {
  const KeyRuleFilter* f = findKeyRuleFilter(box);
  return f ? &f->rule() : nullptr;
}

// ---------------------------------------------------------------------------
// Dates

bool ProveriDatum(const QString& text, const QString& prefix, QWidget* box) {
  if (fmt::parseDate(text).isValid()) return true;
  msgBox(prefix + text, MsgIcon::Question, QString(), MsgButtons::Ok);
  if (box) box->setFocus();
  return false;
}

// ---------------------------------------------------------------------------
// Placement

namespace {

const QScreen* placementScreen(const QWidget* w) {
  const QScreen* s = w ? w->screen() : nullptr;
  return s ? s : QGuiApplication::primaryScreen();
}

double twipsPerPixelFor(double dpi) { return dpi > 0 ? kTwipsPerInch / dpi : 15.0; }

}  // namespace

double twipsPerPixelX(const QWidget* w) {
  const QScreen* s = placementScreen(w);
  return twipsPerPixelFor(s ? s->logicalDotsPerInchX() : 96.0);
}

double twipsPerPixelY(const QWidget* w) {
  const QScreen* s = placementScreen(w);
  return twipsPerPixelFor(s ? s->logicalDotsPerInchY() : 96.0);
}

int twipsToPixelsX(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips / twipsPerPixelX(w))); }
int twipsToPixelsY(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips / twipsPerPixelY(w))); }

QPoint centeredPositionTw(QSize screenTw, QSize windowTw) {
  return {(screenTw.width() - windowTw.width()) / 2, (screenTw.height() - windowTw.height()) / 2};
}

QPoint listPositionTw(QSize screenTw, QSize windowTw) {
  return {screenTw.width() - windowTw.width() - kListRightMarginTw,
          screenTw.height() - windowTw.height() - kListBottomMarginTw};
}

namespace {

void placeWindowTw(QWidget* window, int widthTw, int heightTw, bool asList) {
  if (!window) return;
  const double tx = twipsPerPixelX(window), ty = twipsPerPixelY(window);
  window->resize(static_cast<int>(std::lround(widthTw / tx)), static_cast<int>(std::lround(heightTw / ty)));
  const QScreen* s = placementScreen(window);
  if (!s) return;
  const QRect g = s->geometry();
  const QSize screenTw(static_cast<int>(std::lround(g.width() * tx)), static_cast<int>(std::lround(g.height() * ty)));
  const QSize windowTw(widthTw, heightTw);
  const QPoint posTw = asList ? listPositionTw(screenTw, windowTw) : centeredPositionTw(screenTw, windowTw);
  window->move(g.x() + static_cast<int>(std::lround(posTw.x() / tx)),
               g.y() + static_cast<int>(std::lround(posTw.y() / ty)));
}

class ListGridFitter : public QObject {
 public:
  ListGridFitter(QWidget* window, QWidget* grid) : QObject(window), window_(window), grid_(grid) {
    setObjectName("dxListGridFitter");
  }
  void fit() {
    if (!grid_) return;
    const int h = std::max(0, window_->height() - twipsToPixelsY(kListGridShortfallTw, window_));
    grid_->resize(grid_->width(), h);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) fit();
    return false;
  }

 private:
  QWidget* window_;
  QPointer<QWidget> grid_;
};

}  // namespace

void placeCentered(QWidget* window, int widthTw, int heightTw) { placeWindowTw(window, widthTw, heightTw, false); }
void placeAsList(QWidget* window, int widthTw, int heightTw) { placeWindowTw(window, widthTw, heightTw, true); }

void fitListGrid(QWidget* window, QWidget* grid) {
  if (!window || !grid) return;
  auto* fitter = new ListGridFitter(window, grid);
  window->installEventFilter(fitter);
  fitter->fit();
}

}  // namespace dx
