#pragma once
// Pecatenje Virmani: the four national payment orders on four tabs (PP-10,
// PP-30, PP-40, PP-50), filled from the partner and bank lists and the
// payment-order code lists, printed on their forms and saved under a name.
//
// The caller code PovikuvacVirman is the window's record of the form and
// side in use (payments/core/order_kind.h): the tab shown and the box
// entered set it, the lists that answer it keep it.
#include <QHash>
#include <QWidget>

#include "payments/core/saved_orders.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace dx::payments {

inline constexpr const char* kVirmanCaption = "Pecatenje Virmani";
inline constexpr const char* kVirmaniListWindow = "frmVirmani1";

class FrmVirman : public QWidget {
  Q_OBJECT
 public:
  explicit FrmVirman(QWidget* parent = nullptr);

  // The texts of every box and label of the four tabs, and of the two
  // hidden boxes.
  Boxes boxes() const;
  // Writes the given boxes, running none of their handlers.
  void setBoxes(const Boxes& b);
  QString box(const QString& name) const;
  void setBox(const QString& name, const QString& text);

  // The form of the tab shown.
  OrderForm shownForm() const;
  void showForm(OrderForm f);

  // The buttons below the tabs.
  void save();       // zapi{i go virmanot
  void remove();     // izbri{i go virmanot
  void savedList();  // podgotven virman
  void print();      // pe~ati
  void clear();      // isprazni
  void exit();       // izlezi

  const OrderLists& lists() const { return lists_; }

  // One side of an order and its partner look-up.
  struct Side;

 private:
  void build();
  void buildTab(OrderForm f, const QString& title);
  void wireEntry();
  void lookUp(const Side& s);
  void tabChanged(int index);
  void pickerButton(const char* button, std::uint8_t code, const char* window, int reread, bool list);
  QWidget* control(const QString& name) const;

  QTabWidget* tabs_ = nullptr;
  QHash<QString, QWidget*> controls_;
  OrderLists lists_;
};

}  // namespace dx::payments
