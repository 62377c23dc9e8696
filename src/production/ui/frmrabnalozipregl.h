#pragma once
// "Pregled na izdadeni Rabotni Nalozi": the work orders of a period, of one
// issuer and/or executor, one row per order; the lines of a picked order;
// the picked order deleted; the list printed, and the picked order with the
// raw materials it needs.
#include <map>

#include "production/ui/production_window.h"

class QRadioButton;

namespace dx {
class DateBox;
}

namespace dx::production {

class FrmRabNaloziPregl : public ListReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmRabNaloziPregl";
  static constexpr const char* kTitle = "Pregled na izdadeni Rabotni Nalozi";

  explicit FrmRabNaloziPregl(QWidget* parent = nullptr);

  const QString& picked() const { return picked_; }

  void show();
  void pick();
  void deleteOrder();
  void printList();
  void printOrder();

 private:
  qint64 code(const char* n) const;
  void leavePerson(const char* codeBox, const char* nameBox, std::uint8_t pick);
  void nameAll(const char* codeBox, const char* nameBox, const char* all);

  DateBox* od_ = nullptr;
  DateBox* do_ = nullptr;
  std::map<QString, QRadioButton*> sort_;
  QString listSql_;
  QVariantList listParams_;
  QString picked_;
};

}  // namespace dx::production
