#pragma once
// The period at the head of the VAT form and lists (frmDDV04, frmDDV120,
// frmDDV220): the boxes "txtDatPoc" and "txtDatZav", from the first of the
// year to the working date as the window opens, Enter from the one to the
// other and on to the window's next control, each saying when it is left
// with a text that is no date; and the read-only boxes of a list's totals.
//
//   period_ = DdvPeriod(this);                 // the boxes, laid out by the window
//   period_.bind(cmdPregled_);                 // once the next control exists
//   const std::optional<DdvDates> d = period_.read(DdvPeriod::BadDate::Said);
#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace dx::vat {

struct DdvDates {
  QDate od, doo;
};

class DdvPeriod {
 public:
  // Whether a box whose text is no date gets the focus back when the
  // period is read (the form), or is only said (the lists).
  enum class BadDate { Said, SaidAndFocused };

  DdvPeriod() = default;
  explicit DdvPeriod(QWidget* window);
  QLineEdit* datPoc() const { return datPoc_; }
  QLineEdit* datZav() const { return datZav_; }
  // The boxes' values, keys and checks, Enter from the end date to `next`,
  // the first of the year and the working date in them.
  void bind(QWidget* next);
  // The period typed; nothing when a box holds no date ("Pogresen poceten
  // datum: ..." or "Pogresen kraen datum: ..." said, under the question
  // icon), so that no query runs with a date that is not one.
  std::optional<DdvDates> read(BadDate bad) const;

 private:
  QLineEdit* datPoc_ = nullptr;
  QLineEdit* datZav_ = nullptr;
};

// A read-only box of a list's totals: amounts, right-aligned.
QLineEdit* ddvTotalBox(QWidget* window, const char* name, const QString& text = {});

}  // namespace dx::vat
