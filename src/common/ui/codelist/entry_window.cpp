#include "common/ui/codelist/entry_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/core/captions.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/select_text.h"
#include "common/ui/picker.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "common/core/session.h"

namespace dx::codelist {

namespace entry_window_detail {

bool isEnterKey(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace entry_window_detail

using namespace entry_window_detail;

EntryWindow::EntryWindow(EntryDef def, QWidget* parent)
    : QWidget(parent), def_(std::move(def)), entry_(def_, *this) {
  setObjectName(def_.window);
  setWindowTitle(def_.caption);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  bindStates(this, entry_.states());
  placeCentered(this, def_.widthTw, def_.heightTw);
  entry_.open();
}

QLabel* EntryWindow::statusLine() const { return changes_->statusLine(); }

EntryWindow::~EntryWindow() {
  // The watch of the row goes before the logic it watches.
  delete changes_;
}

QPushButton* EntryWindow::makeButton(const Button& b) {
  return cyr::button(this, b.name, b.caption);
}

void EntryWindow::build() {
  auto* grid = new QGridLayout;
  int row = 0;
  int col = 0;  // the next free column of the row
  for (std::size_t i = 0; i < def_.fields.size(); ++i) {
    const Field& f = def_.fields[i];
    if (f.check && f.options) {
      // Two option buttons in a frame: the first says yes.
      auto* frame = new QGroupBox(this);
      frame->setObjectName(f.options->frame);
      cyr::setCaption(frame, f.options->frameCaption);
      auto* h = new QHBoxLayout(frame);
      auto* yes = new QRadioButton(frame);
      yes->setObjectName(f.options->yes.name);
      cyr::setCaption(yes, f.options->yes.caption);
      auto* no = new QRadioButton(frame);
      no->setObjectName(f.options->no.name);
      cyr::setCaption(no, f.options->no.caption);
      h->addWidget(yes);
      h->addWidget(no);
      h->addStretch(1);
      yes->setChecked(true);
      grid->addWidget(frame, row++, 0, 1, 2, Qt::AlignLeft);
      boxes_.insert(f.column.toLower(), yes);
      noOptions_.insert(f.column.toLower(), no);
      continue;
    }
    if (f.check) {
      auto* c = new QCheckBox(this);
      c->setObjectName(f.box);
      cyr::setCaption(c, f.label);
      c->setLayoutDirection(Qt::RightToLeft);  // the caption stands before the box
      grid->addWidget(c, row++, 0, 1, 2, Qt::AlignLeft);
      boxes_.insert(f.column.toLower(), c);
      continue;
    }
    if (!f.heading.isEmpty() && !f.sameRow) {
      auto* heading = new QLabel(this);
      cyr::setCaption(heading, f.heading);
      grid->addWidget(heading, row++, 0, 1, -1);
    }
    // A box beside the box before it goes into that box's row, after it
    // and its buttons.
    const bool beside = f.sameRow && row > 0;
    if (beside) --row;
    else col = 0;
    if (!beside || !f.label.isEmpty()) {
      auto* label = new QLabel(this);
      label->setObjectName(f.labelName);
      cyr::setCaption(label, f.label);
      grid->addWidget(label, row, col++);
    }
    auto* box = new CyrLineEdit(this);
    box->setObjectName(f.box);
    box->setCyrillic(!f.latin);
    if (f.rightAlign) box->setAlignment(Qt::AlignRight);
    if (f.display) {
      box->setReadOnly(true);
      box->setFocusPolicy(Qt::NoFocus);
    }
    if (f.maxLength > 0) box->setMaxLength(f.maxLength);
    if (f.shownLetters > 0) holdsText(box, f.shownLetters);
    else holdsColumn(box, def_.table, f.column);
    // A box of no column of the table (a name looked up) holds its length.
    if (!declaresWidest(box) && f.maxLength > 0) holdsText(box, f.maxLength);
    auto* cell = new QHBoxLayout;
    cell->setSpacing(4);
    cell->addWidget(box);
    if (!f.suffix.isEmpty()) {
      auto* suffix = new QLabel(this);
      cyr::setCaption(suffix, f.suffix);
      cell->addWidget(suffix);
    }
    for (const SideButton& sb : def_.sideButtons) {
      if (sb.beside.compare(f.column, Qt::CaseInsensitive) != 0) continue;
      auto* btn = cyr::button(this, sb.name, sb.caption);
      if (sb.caption.isEmpty()) btn->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
      btn->setFocusPolicy(Qt::NoFocus);
      btn->setMaximumWidth(32);
      const QString name = sb.name;
      connect(btn, &QPushButton::clicked, this, [this, name] { entry_.sideButton(name); });
      cell->addWidget(btn);
    }
    cell->addStretch(1);
    // The last box of its row reaches to the grid's right edge: a long
    // name alone on its row does not widen the column of the short boxes
    // beside which others stand.
    const bool last = i + 1 == def_.fields.size() || !def_.fields[i + 1].sameRow || def_.fields[i + 1].check;
    grid->addLayout(cell, row++, col++, 1, last ? -1 : 1, Qt::AlignLeft);
    boxes_.insert(f.column.toLower(), box);
  }
  for (const Note& n : def_.notes) {
    auto* note = new QLabel(this);
    note->setObjectName(n.name);
    cyr::setCaption(note, n.text);
    grid->addWidget(note, row++, 0, 1, std::max(col, 2));
  }
  grid->setRowStretch(row, 1);

  const EntryButtons& b = def_.buttons;
  auto* nav = new QHBoxLayout;
  for (const Button* x : {&b.first, &b.next, &b.previous, &b.last}) nav->addWidget(makeButton(*x));
  nav->addSpacing(12);
  nav->addWidget(makeButton(b.search));
  nav->addStretch(1);

  auto* actions = new QVBoxLayout;
  for (const Button* x : {&b.add, &b.save, &b.remove, &b.list, &b.exit}) actions->addWidget(makeButton(*x));
  actions->addStretch(1);

  auto* left = new QVBoxLayout;
  left->addLayout(grid, 1);
  left->addLayout(nav);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(actions);
  // Another station's change or delete of the row shown is read again
  // before the user acts on it (on a server as soon as it is told, else
  // when the window gets the focus back), and said under the buttons.
  changes_ = new doc::ChangeNotice(this, entry_, [this] { redraw(); });
  changes_->setText(QString::fromLatin1(kMsgRowChangedElsewhere));
  changes_->placeStatusLine(left);

  // Key filters and the Enter chain, now that every successor exists.
  auto hidden = [this](const Field& g) {
    return g.shownFromLevel > 0 && firma().DozvoliKorisnik.level(def_.rights.field) < g.shownFromLevel;
  };
  for (const Field& f : def_.fields) {
    QWidget* w = boxes_.value(f.column.toLower());
    QString next = f.next;
    for (const Field& g : def_.fields)
      if (g.box == next && hidden(g)) next = g.next;
    QWidget* successor = next.isEmpty() ? nullptr : findChild<QWidget*>(next);
    if (hidden(f)) w->hide();
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      KeyRule rule = KeyRule::enterOnly(successor);
      if (f.allowed || f.upperCase || f.conversion != DecimalConversion::None) {
        rule.filter = true;
        rule.allowed = f.allowed;
        rule.conversion = f.conversion;
      }
      setKeyRule(box, rule);
    }
    // Installed after the key rule, so it sees each key first.
    w->installEventFilter(this);
    if (f.display) continue;
    // Entering the name box checks the key; entering and leaving a box run
    // its rules.
    const QString column = f.column;
    auto* selecting = f.selectOnFocus ? qobject_cast<QLineEdit*>(w) : nullptr;
    focus::onEnter(w, [this, column, selecting] {
      entry_.boxEntered(column);
      // After the focus event, so that a click does not undo the selection.
      if (selecting) QTimer::singleShot(0, selecting, [selecting] { OznaciTekst(selecting); });
    });
    focus::onLeave(w, [this, column] { entry_.boxLeft(column); });
  }

  connect(button(b.first.name), &QPushButton::clicked, this, [this] { entry_.first(); });
  connect(button(b.previous.name), &QPushButton::clicked, this, [this] { entry_.previous(); });
  connect(button(b.next.name), &QPushButton::clicked, this, [this] { entry_.next(); });
  connect(button(b.last.name), &QPushButton::clicked, this, [this] { entry_.last(); });
  connect(button(b.search.name), &QPushButton::clicked, this, [this] { entry_.search(); });
  if (!def_.variant.searchButton) button(b.search.name)->hide();
  connect(button(b.add.name), &QPushButton::clicked, this, [this] { entry_.newRecord(); });
  connect(button(b.save.name), &QPushButton::clicked, this, [this] { entry_.save(); });
  connect(button(b.remove.name), &QPushButton::clicked, this, [this] { entry_.remove(); });
  connect(button(b.list.name), &QPushButton::clicked, this, [this] {
    if (def_.listButtonAsks) requestPick(def_.listButtonAsks->first, def_.listButtonAsks->second, def_.listWindow, this);
    else showWindow(def_.listWindow);
  });
  connect(button(b.exit.name), &QPushButton::clicked, this, [this] { exitClicked(); });

  // What the user does next takes the notice away.
  for (QPushButton* b : findChildren<QPushButton*>())
    connect(b, &QPushButton::pressed, changes_, &doc::ChangeNotice::hideStatus);
  for (QWidget* w : boxes_)
    if (auto* e = qobject_cast<QLineEdit*>(w)) connect(e, &QLineEdit::textEdited, changes_, &doc::ChangeNotice::hideStatus);

  // Tab order: the boxes, then the save button and the rest.
  QWidget* prev = nullptr;
  auto chain = [&prev](QWidget* w) {
    if (prev && w) setTabOrder(prev, w);
    if (w) prev = w;
  };
  for (const Field& f : def_.fields)
    if (!f.display) chain(boxes_.value(f.column.toLower()));
  for (const Button* x : {&b.save, &b.list, &b.remove, &b.add, &b.last, &b.next, &b.previous, &b.first, &b.search,
                          &b.exit})
    chain(button(x->name));
}

QLineEdit* EntryWindow::textBox(const QString& column) const {
  return qobject_cast<QLineEdit*>(boxes_.value(column.toLower()));
}

QCheckBox* EntryWindow::checkBox(const QString& column) const {
  return qobject_cast<QCheckBox*>(boxes_.value(column.toLower()));
}

QPushButton* EntryWindow::button(const QString& name) const { return findChild<QPushButton*>(name); }

const Field* EntryWindow::fieldOfBox(const QObject* box) const {
  for (const Field& f : def_.fields)
    if (boxes_.value(f.column.toLower()) == box) return &f;
  return nullptr;
}

// ------------------------------------------------------------- EntryView

QVariant EntryWindow::boxValue(const QString& column) const {
  QWidget* w = boxes_.value(column.toLower());
  if (auto* c = qobject_cast<QAbstractButton*>(w)) return c->isChecked();
  if (auto* e = qobject_cast<CyrLineEdit*>(w)) return e->value();
  return QString();
}

void EntryWindow::setBoxValue(const QString& column, const QVariant& value) {
  QWidget* w = boxes_.value(column.toLower());
  if (QRadioButton* no = noOptions_.value(column.toLower())) {
    if (value.toBool()) qobject_cast<QRadioButton*>(w)->setChecked(true);
    else no->setChecked(true);
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(value.toBool());
  else if (auto* e = qobject_cast<CyrLineEdit*>(w)) e->setValue(value.toString());
}

void EntryWindow::focusControl(const QString& control) {
  // From inside a focus callback the move waits until the callback is over;
  // into a window that is not active it counts as an entry once it is.
  if (QWidget* w = findChild<QWidget*>(control)) focus::moveFocus(w);
}

void EntryWindow::askList(Caller caller, std::uint8_t value, const QString& listWindow) {
  // A list asked for from inside a focus callback shows once the callback
  // and the focus move it belongs to are over.
  QPointer<EntryWindow> self = this;
  auto ask = [self, caller, value, listWindow] {
    if (self) requestPick(caller, value, listWindow, self);
  };
  if (focus::inCallback()) QTimer::singleShot(0, this, ask);
  else ask();
}

void EntryWindow::openWindow(const QString& window) {
  auto show = [window] { showWindow(window); };
  if (focus::inCallback()) QTimer::singleShot(0, this, show);
  else show();
}

void EntryWindow::redraw() { repaint(); }

void EntryWindow::rowReadAgain(bool typedSetAside) { changes_->sayReadAgain(typedSetAside); }

// ------------------------------------------------------------- events

bool EntryWindow::eventFilter(QObject* watched, QEvent* event) {
  const Field* f = fieldOfBox(watched);
  if (!f) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Escape && def_.variant.escPressesExit) {
        if (QPushButton* exit = button(def_.buttons.exit.name)) exit->click();
        return true;
      }
      if (isEnterKey(k) && def_.variant.enterInBox == EnterInBox::PressesList && entry_.state() == State::Browse) {
        QPushButton* list = button(def_.buttons.list.name);
        if (list && list->isEnabled()) list->click();
        return true;
      }
      if (isEnterKey(k) && qobject_cast<QCheckBox*>(watched)) {
        if (QWidget* next = f->next.isEmpty() ? nullptr : findChild<QWidget*>(f->next)) next->setFocus();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void EntryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && def_.variant.escPressesExit) {
    if (QPushButton* exit = button(def_.buttons.exit.name)) exit->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void EntryWindow::exitClicked() {
  if (!entry_.exitOrCancel()) return;
  ExitContext visit = entry_.visit();
  visit.answerWriter = answerFromEntryWindow;
  const auto onExit = def_.onExit;  // the window goes away below
  if (!def_.listWindow.isEmpty() && def_.variant.exitClosesList) closeWindow(def_.listWindow);
  for (const QString& other : def_.closeOnExit) closeWindow(other);
  closeWindow(this);
  if (onExit) onExit(visit);
}

}  // namespace dx::codelist
