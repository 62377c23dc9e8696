#include "production/ui/frmnormatpregl.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "production/core/bom.h"
#include "production/ui/production_kit.h"

namespace dx::production {

namespace {

using namespace materials::table;

constexpr Control kBomFilter[] = {
    {Label, "lblGP", "gotov proizvod:", 0, 0},
    {Box, "txtSifGP", "", 0, 1},
    {Button, "cmdGP", "...", 0, 2},
    {NameBox, "txtImeGP", "", 0, 3, 1, 3, ReadOnly},
    {Label, "lblVarijanta", "varijanta:", 1, 0},
    {Box, "txtVarijanta", "", 1, 1},
    {NameBox, "txtImeVarijanta", "", 1, 3, 1, 2, ReadOnly},
    {Button, "cmdPrikazi", "prika`i", 1, 5},
};

constexpr Control kBomReviewButtons[] = {
    {Button, "cmdFaktura", "normativ", 0, 0, 1, 1, Disabled},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Button, "cmdIzlez", "izlezi", 0, 3},
};

QString quantity6(const QVariant& v) { return shownQuantity(v, 6); }

}  // namespace

FrmNormatPregl::FrmNormatPregl(BomReviewDef def, QWidget* parent)
    : ListReview(def.name, def.title, parent), def_(std::move(def)) {
  auto* v = new QVBoxLayout(this);
  materials::controls::Controls made;
  addControls(v, kBomFilter, made);
  addGrids(v,
           {{"gotov proizvod ", {}, 1500},
            {" opis", {}, 3300},
            {"varijanta", shownWhole, 900, true},
            {"  opis", {}, 2400},
            {" vkupna koli~ina", quantity6, 1900, true}},
           {{"   #", shownWhole, 600, true},
            {" komponenta", {}, 1500},
            {"   opis", {}, 3600},
            {" edm", {}, 600},
            {"           koli~ina", quantity6, 1900, true}},
           true);
  // The component's name takes the width the grid has left: 70 letters.
  lines_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  addControls(v, kBomReviewButtons, made);
  take(std::move(made));
  cyr::setCaption(labels_["lblGP"], def_.productLabel);
  cyr::setCaption(labels_["lblVarijanta"], def_.variantLabel);

  setKeyRule(box("txtSifGP"), KeyRule::enterOnly(box("txtVarijanta")));
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = buttons_["cmdPrikazi"];
  setKeyRule(box("txtVarijanta"), digits);
  focus::onEnter(box("txtVarijanta"), [this] { enterVariant(); });
  installPickKeys(list_, [this] { pick(); });
  connect(buttons_["cmdGP"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, def_.productPick, "frmArtikal1", this); });
  connect(buttons_["cmdPrikazi"], &QPushButton::clicked, this, [this] { show(); });
  connect(buttons_["cmdBrisi"], &QPushButton::clicked, this, [this] { deleteBill(); });
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { printList(); });
  connect(buttons_["cmdFaktura"], &QPushButton::clicked, this, [this] { printBill(); });
  connect(buttons_["cmdIzlez"], &QPushButton::clicked, this, &QWidget::close);

  put("txtSifGP", " ");
  put("txtImeGP", "site gotovi proizvodi");
  put("txtVarijanta", "0");
  put("txtImeVarijanta", "site varijanti");
  holdsColumn(box("txtSifGP"), "dNormativi", "norGotovProizvod");
  holdsColumn(box("txtVarijanta"), "dNormativi", "norVarijanta");
  holdsColumn(box("txtImeGP"), "dArtikal", "artOpis");
  holdsColumn(box("txtImeVarijanta"), "dNormativi", "norOpis");
  placeTopLeft(this, 11495, 8175);
}

void FrmNormatPregl::enterVariant() {
  if (txt("txtSifGP").isEmpty()) {
    put("txtSifGP", " ");
    put("txtImeGP", " ");
  }
  box("txtVarijanta")->selectAll();
  if (txt("txtSifGP") == " ") return;
  if (const std::optional<ArticleNames> a = articleIn("txtSifGP", def_.productPick)) put("txtImeGP", a->opis);
}

void FrmNormatPregl::refreshList() {
  const BomFilter f{shownProduct_, shownVariant_};
  const ListSql s = bomListSql(f);
  if (!reportResult(listModel_->setQuery(bazaFirma(), s.sql, s.params))) return;
  const ResultOf<int> n = countBomList(bazaFirma(), f);
  listed_ = n.isOk() ? n.value : 0;
  cyr::setCaption(listCaption_, "za da prika`ete nekoj normativ kliknete 2 pati na nego " +
                                    QString("        vkupno selektirani normativi: ") + QString::number(listed_));
}

void FrmNormatPregl::show() {
  setCursor(Qt::WaitCursor);
  if (txt("txtSifGP").isEmpty()) put("txtSifGP", " ");
  if (txt("txtVarijanta").isEmpty()) put("txtVarijanta", "0");
  const int variant = static_cast<int>(value::leadingWhole(txt("txtVarijanta")));
  if (variant > 0) put("txtImeVarijanta", " ");
  buttons_["cmdFaktura"]->setEnabled(false);
  buttons_["cmdBrisi"]->setEnabled(false);
  const ResultOf<std::optional<ArticleNames>> a = articleNames(bazaFirma(), txt("txtSifGP"));
  put("txtImeGP", a.isOk() && a.value ? a.value->opis : QString(" "));
  shownProduct_ = txt("txtSifGP");
  shownVariant_ = variant;
  refreshList();
  linesModel_->clear();
  linesCaption_->setText(" ");
  if (listed_ > 0) buttons_["cmdPecati"]->setEnabled(true);
  unsetCursor();
  focus::moveFocusLater(list_);
}

void FrmNormatPregl::pick() {
  const int row = currentRow();
  if (listed_ == 0 || row >= listModel_->rowCount()) return;
  buttons_["cmdFaktura"]->setEnabled(true);
  buttons_["cmdBrisi"]->setEnabled(true);
  shownProduct_ = listModel_->value(row, 0).toString();
  shownVariant_ = listModel_->value(row, 2).toInt();
  const ListSql s = bomLinesSql(shownProduct_, shownVariant_);
  reportResult(linesModel_->setQuery(bazaFirma(), s.sql, s.params));
  cyr::setCaption(linesCaption_, "prika`an e normativot za gotov proizvod: " + shownProduct_ + "    varijanta: " +
                                     QString::number(shownVariant_));
}

void FrmNormatPregl::deleteBill() {
  const int row = currentRow();
  if (row < listModel_->rowCount()) {
    const QString product = listModel_->value(row, 0).toString();
    const int variant = listModel_->value(row, 2).toInt();
    const ResultOf<QString> question = def_.deleteQuestion(bazaFirma(), product, variant);
    if (reportResult(question) && askYesNo(question.value)) {
      reportResult(production::deleteBill(bazaFirma(), product, variant));
      const QString keepProduct = shownProduct_;
      const int keepVariant = shownVariant_;
      shownProduct_ = txt("txtSifGP");
      shownVariant_ = static_cast<int>(value::leadingWhole(txt("txtVarijanta")));
      refreshList();
      shownProduct_ = keepProduct;
      shownVariant_ = keepVariant;
    }
  }
  buttons_["cmdBrisi"]->setEnabled(false);
}

void FrmNormatPregl::printList() {
  const BomFilter boxes{txt("txtSifGP"), static_cast<int>(value::leadingWhole(txt("txtVarijanta")))};
  report::showReport(def_.listLaunch(boxes, shownProduct_, shownVariant_, txt("txtImeGP"), txt("txtImeVarijanta")),
                     this);
}

void FrmNormatPregl::printBill() {
  report::showReport(def_.billLaunch(shownProduct_, shownVariant_, txt("txtImeGP"), txt("txtImeVarijanta")), this);
}

}  // namespace dx::production
