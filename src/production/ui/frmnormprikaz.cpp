#include "production/ui/frmnormprikaz.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "common/core/cyrillic.h"
#include "common/core/session.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/cards/core/card_opener.h"
#include "production/core/bom.h"
#include "production/ui/production_kit.h"

namespace dx::production {

FrmNormPrikaz::FrmNormPrikaz(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  auto label = [&](const char* name, const QString& text, int row, int col, int span = 1) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    cyr::setCaption(l, text);
    g->addWidget(l, row, col, 1, span);
    return l;
  };
  label("Label1", "Normativ za proizvodstvo na:", 0, 0);
  QLabel* sif = label("lblSifArt", " ", 0, 1);
  QLabel* ime = label("lblImeArt", " ", 0, 2, 2);
  label("Label2", "Varijanta:", 1, 0);
  QLabel* var = label("lblVarijanta", " ", 1, 1);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid2");
  auto* model = new SqlGridModel({{"  #", shownWhole, 500, true},
                                  {"     komonenta", {}, 1300},
                                  {"  opis", {}, 3000},
                                  {"edm", {}, 500},
                                  {"       koli~ina", [](const QVariant& v) { return shownQuantity(v, 6); }, 1600,
                                   true}},
                                 this);
  setUpGrid(grid_, model);
  g->addWidget(grid_, 2, 0, 1, 4);
  auto* exit = cyr::button(this, "vmdIzlezi", "izlezi");
  g->addWidget(exit, 3, 3);
  connect(exit, &QPushButton::clicked, this, &QWidget::close);

  // The opener's boxes as they stood when it asked (caller code 96, 95 or 94).
  if (const std::optional<cards::CardRequest> r = cards::takeRequest(kName);
      r && (r->road == cards::Road::NormRabNalozi || r->road == cards::Road::NormProizvodstvo ||
            r->road == cards::Road::NormSecenje)) {
    sif->setText(r->artikal);
    cyr::setCaption(ime, r->artikalOpis);
    var->setText(r->varijanta);
    const std::optional<int> variant = readVariant(r->varijanta.trimmed());
    if (variant) {
      const ListSql s = bomLinesSql(r->artikal, *variant);
      reportResult(model->setQuery(bazaFirma(), s.sql, s.params));
    }
  }
  placeTopLeft(this, 7200, 5175);
}

}  // namespace dx::production
