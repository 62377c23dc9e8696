#pragma once
// The entry window of a code list, built from its description: one row at a
// time in boxes, the ten buttons, the key filters and the focus callbacks.
// What the buttons do is the logic of codelist::Entry.
#include <QPointer>
#include <QWidget>

#include "common/core/codelist/entry.h"
#include "common/core/codelist/definition.h"
#include "common/ui/windows.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::codelist {

class EntryWindow : public QWidget, public SessionWindow, private EntryView {
  Q_OBJECT
 public:
  // Builds the window and opens it: the table is read and an empty new row
  // waits in entry state.
  explicit EntryWindow(EntryDef def, QWidget* parent = nullptr);
  ~EntryWindow() override;

  const EntryDef& def() const { return def_; }
  Entry& logic() { return entry_; }
  const Entry& logic() const { return entry_; }

  QLineEdit* textBox(const QString& column) const;
  QCheckBox* checkBox(const QString& column) const;
  QPushButton* button(const QString& name) const;

  // SessionWindow: the boxes hold something typed and not saved.
  bool hasUnsavedEntry() const override { return entry_.hasUnsavedEntry(); }
  // The line under the buttons that says the row shown was read again
  // because another station changed or deleted it.
  QLabel* statusLine() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // EntryView
  QVariant boxValue(const QString& column) const override;
  void setBoxValue(const QString& column, const QVariant& value) override;
  void focusControl(const QString& control) override;
  void askList(Caller caller, std::uint8_t value, const QString& listWindow) override;
  void openWindow(const QString& window) override;
  void redraw() override;
  void rowReadAgain(bool typedSetAside) override;

  void build();
  QPushButton* makeButton(const Button& b);
  void exitClicked();
  const Field* fieldOfBox(const QObject* box) const;

  EntryDef def_;
  Entry entry_;
  doc::ChangeNotice* changes_ = nullptr;
  QHash<QString, QWidget*> boxes_;  // by column, lower case
  QHash<QString, QRadioButton*> noOptions_;  // the "no" option of a yes/no column shown as options
};

}  // namespace dx::codelist
