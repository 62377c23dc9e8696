#pragma once
// A masked date box ("__-__-____").  Entering it empties the mask; leaving it
// completes a partly typed date from the box's mode and checks it.  A refused
// date keeps the focus in the box with its text, for correcting.  Entering
// and leaving are the focus callbacks of common/ui/focus.h: popups and other
// windows neither empty nor check the box.
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace dx {

class DateBox : public QLineEdit {
  Q_OBJECT
 public:
  static constexpr const char* kMask = "99-99-9999;_";

  explicit DateBox(QWidget* parent = nullptr);

  // Completion mode handed to DopolniDatum (RezimDatum): 3 start of a period,
  // 1 end of a period or a single date, 2 and 4 the account card's period,
  // 5 the window's own default.
  void setMode(std::uint8_t mode) { mode_ = mode; }
  std::uint8_t mode() const { return mode_; }
  // Where Enter moves the focus.
  void setSuccessor(QWidget* w) { successor_ = w; }
  QWidget* successor() const { return successor_; }
  // Whether entering the box empties it (the default); a window showing a
  // stored date turns it off so that a visit keeps the date.
  void setClearOnEntry(bool on) { clearOnEntry_ = on; }
  bool clearOnEntry() const { return clearOnEntry_; }
  // Start of the message for a date that does not read ("Pogresen datum: ").
  void setPrefix(const QString& prefix) { prefix_ = prefix; }
  const QString& prefix() const { return prefix_; }

  // The date shown; invalid while the box holds no valid date.
  QDate date() const;
  void setDate(const QDate& d);

 signals:
  // After the box was left and its date completed; `valid` tells whether
  // the date check accepted it.
  void dateLeft(bool valid);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void entered();
  void left();

  std::uint8_t mode_ = 1;
  bool clearOnEntry_ = true;
  QPointer<QWidget> successor_;
  QString prefix_ = QStringLiteral("Pogresen datum: ");
};

// A box of one end of a period named `name`: completed in `mode` (3 the
// start, 1 the end), its refusal starting with `prefix`, as wide as a date.
DateBox* periodBox(QWidget* parent, const char* name, int mode, const QString& prefix);

}  // namespace dx
