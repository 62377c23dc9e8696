#pragma once
// The warehouse issue window "Izlez od magacin po osnov na: Fakturi, Smetki
// ...": the storekeeper's invoices, bills and other outgoing documents of
// dMagac, entered line by line with the stock of each article shown and an
// issue above it refused.  Each line is written at once through the
// warehouse document definition (warehouse/core/issue_document.h), under
// the rights, the period lock, the posted guard and the stock test; the
// window's controls follow the IssueState machine.  Prints go to the
// printer (the preview on a workstation without one).
#include <QHash>
#include <QWidget>
#include <map>
#include <memory>

#include "common/core/doc/document.h"
#include "common/core/report/launch.h"
#include "common/ui/windows.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/issue_state.h"
#include "warehouse/core/warehouse_prints.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::doc {
class LinesModel;
}

namespace dx::warehouse {

class FrmFakturaMag : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFakturaMag";
  static constexpr const char* kTitle = "Izlez od magacin po osnov na: Fakturi, Smetki ...";
  // Bad input that the window refuses before anything is written.
  static constexpr const char* kMsgBrojNeNapusten =
      "Vnesete go brojot na dokumentot i potvrdete go so Enter pred da ja zapisete stavkata !!!";
  static constexpr const char* kMsgBezTarifa = "Artiklot nema tarifa za DDV vo sifrarnikot na danoci: ";
  static constexpr const char* kTitleBezTarifa = "POGRESNA TARIFA NA ARTIKAL";
  static constexpr const char* kMsgSifraNeBroj = "Sifrata mora da bide cel broj: ";

  explicit FrmFakturaMag(QWidget* parent = nullptr);
  ~FrmFakturaMag() override;

  bool hasUnsavedEntry() const override;
  const IssueState& state() const { return state_; }
  const doc::Document& document() const { return doc_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QLineEdit* box(const char* name) const { return boxes_.at(name); }
  QString txt(const char* name) const;
  void put(const char* name, const QString& text);
  void build();
  void wireFocus();
  void applyState();
  void lockHead(bool locked);
  void clearForm1();
  void showTotal();
  int kind() const;
  QString articleName(const QString& code) const;
  Head headFromBoxes() const;
  void fillHead(const doc::Line& top);

  // Head.
  void lookUpStore();
  void enterNumber();
  void leaveNumber();
  void enterPartner();
  void enterDate();
  void leaveDate();
  void leaveDays();
  void leaveDueDate();
  void enterUnitBox();
  void lookUpUnit();

  // Line.
  void enterArticle();
  void lookUpArticle(bool withList);
  void leavePackages();
  void leaveQuantity();
  void leavePrice();
  bool readBox(const char* name, LineBox kind, double* out, bool keep = true);

  // Buttons.
  void saveLine();
  void pickLine(int line);
  void changeLine();
  void deleteLine();
  void exitPressed();
  void print(IssuePrint which);
  void openReview();
  void openCard();
  void askList(const char* list);
  void askEntry(const char* window);

  Result saveDocument();
  // The line of the boxes for the line number, with its computed values.
  doc::Line lineFromBoxes(const doc::Line& base, double kolicina, double paketi, double rabat, double cena);

  IssueState state_;
  std::shared_ptr<DocRules> rules_;
  doc::Document doc_;
  doc::LinesModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  std::map<QString, QLabel*> labels_;
  report::Launch control_;  // the report control: its settings stay from run to run

  bool numberLeft_ = false;  // the number box was left for the number shown
  bool lineValid_ = true;    // VnesIspraven
  double stock_ = 0;         // ZalihaArtikal
  qint64 pickedStavka_ = 0;
  mutable QHash<QString, QString> names_;  // the grid's article names
};

void registerIssueWindow();

}  // namespace dx::warehouse
