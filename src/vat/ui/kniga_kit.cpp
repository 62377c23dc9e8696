#include "vat/ui/kniga_kit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QSqlQuery>

#include "common/core/answer_table.h"
#include "common/core/codelist/entry.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/picker.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/ui/journal_ui.h"
#include "vat/core/book_row.h"
#include "vat/core/vat_rights.h"

namespace dx::vat {

ShownEntry::ShownEntry(QWidget* window, QBoxLayout* statusPlace, std::function<QStringList()> boxes,
                       std::function<void()> changed)
    : rows_("dKniga", {"kniVid", "kniStavka"},
            [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
              doc::WatchedRows::Rows rows;
              if (!shown_) return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(rows));
              QSqlQuery q(db);
              if (Result r = run(q, bookSelect() + "WHERE kniVid = ? AND kniStavka = ?",
                                 {static_cast<int>(shown_->first), shown_->second}, kTitleGreskaCitanje);
                  !r)
                return r;
              while (q.next()) {
                QVariantList row;
                for (int i = 0; i < kBookColumnCount; ++i) row << q.value(i);
                rows.push_back(std::move(row));
              }
              return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(rows));
            }),
      boxes_(std::move(boxes)) {
  rows_.setUnsaved([this] { return shown_ && boxes_() != shownTexts_; });
  notice_ = new doc::ChangeNotice(window, rows_, [this, changed = std::move(changed)] {
    changed();
    shownTexts_ = boxes_();
  });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));
  notice_->placeStatusLine(statusPlace);
}

void ShownEntry::shows(Side side, qint64 stavka) {
  shown_ = {side, stavka};
  notice_->read([this] { return rows_.read(bazaFirma()); });
  shownTexts_ = boxes_();
}

bool ShownEntry::standsAsRead() {
  if (!shown_ || !rows_.holdsRead()) return true;
  // The frame's write with nothing to write: its test as read, in its
  // transaction, and its reading again over a refusal.
  return notice_->write([] { return Result::ok(); });
}

void ShownEntry::showsNone() {
  shown_.reset();
  rows_.clear();
  shownTexts_.clear();
}

BookSides bookSides(QWidget* owner) {
  BookSides s;
  s.frame = cyr::frame(owner, "Frame1");
  s.column = new QVBoxLayout(s.frame);
  s.vlezni = cyr::option(s.frame, "optVlezni", "Vlezni Fakturi");
  s.izlezni = cyr::option(s.frame, "optIzlezni", "Izlezni Fakturi");
  s.column->addWidget(s.vlezni);
  s.column->addWidget(s.izlezni);
  return s;
}

DeductionRights deductionRights(QWidget* owner) {
  DeductionRights r;
  // The caption's blanks (" DDV ") are the frame's own margins round its
  // title: the style cuts a trailing blank of a Cyrillic title.
  r.frame = cyr::frame(owner, "Frame2", "DDV");
  auto* column = new QVBoxLayout(r.frame);
  r.pravo = cyr::option(r.frame, "optPravo", "so pravo na odbivka");
  r.bez = cyr::option(r.frame, "optBez", "bez pravo na odvivka");
  r.pravo->setChecked(true);
  column->addWidget(r.pravo);
  column->addWidget(r.bez);
  return r;
}

BookPicks bookBody(QWidget* owner, QGridLayout* body, const BookBoxOf& box, bool partnerList) {
  using finance::button;
  using finance::label;
  BookPicks p;
  int row = 0;
  const int name = partnerList ? 4 : 3;  // the column of the partner's and unit's names
  p.partner1 = button(owner, "cmdPartner1", "...");
  if (partnerList) p.partnerList = button(owner, "cmdPartner", " ");
  p.patnik1 = button(owner, "cmdPatnik1", "...");
  p.kontoVk = button(owner, "cmdKontoVk", "...");
  p.konto = button(owner, "cmdKonto", " ");
  // The buttons of the entry windows carry no caption: a colour tells them
  // from the lists' "...".
  for (QPushButton* entryWindow : {p.partnerList, p.konto})
    if (entryWindow) entryWindow->setStyleSheet("background-color: #c0dcc0;");
  body->addWidget(label(owner, "Label8", "Deloven Partner:"), row, 0);
  body->addWidget(box("txtPartner", BookBox::Code, 7), row, 1);
  body->addWidget(p.partner1, row, 2);
  if (partnerList) body->addWidget(p.partnerList, row, 3);
  body->addWidget(box("lblPartner", BookBox::Name, 0), row++, name, 1, 3);
  body->addWidget(label(owner, "Label9", "Delovna Edinica"), row, 0);
  body->addWidget(box("txtPatnik", BookBox::Code, 7), row, 1);
  body->addWidget(p.patnik1, row, 2);
  body->addWidget(box("lblPatnik", BookBox::Name, 0), row++, name, 1, 3);
  body->addWidget(label(owner, "Label10", "Konto"), row, 1);
  body->addWidget(label(owner, "Label11", "Faktur.iznos"), row++, 4);
  body->addWidget(box("txtKontoVk", BookBox::Code, 6), row, 1);
  body->addWidget(p.kontoVk, row, 2);
  body->addWidget(p.konto, row, 3);
  body->addWidget(box("txtIznosVk", BookBox::Amount, 0), row++, 4);
  body->addWidget(label(owner, "Label12", "Protiv Konto"), row++, 1);
  for (int i = 1; i <= 5; ++i, ++row) {
    p.kontoN[i - 1] = button(owner, qPrintable(QString("cmdKonto%1").arg(i)), "...");
    body->addWidget(box(qPrintable(QString("txtKonto%1").arg(i)), BookBox::Code, 6), row, 1);
    body->addWidget(p.kontoN[i - 1], row, 2);
    body->addWidget(box(qPrintable(QString("txtIznos%1").arg(i)), BookBox::Amount, 0), row, 4);
    body->addWidget(box(qPrintable(QString("lblKonto%1").arg(i)), BookBox::Name, 0), row, 5, 1, name - 2);
  }
  body->addWidget(label(owner, "Label13", "Vkupno"), row, 3);
  body->addWidget(box("lblVkProtiv", BookBox::Name, 0), row++, 4);
  body->setColumnStretch(name + 3, 1);
  return p;
}

void connectBookPicks(QWidget* owner, const BookPicks& p, int callerBase) {
  const auto code = [callerBase](int i) { return static_cast<std::uint8_t>(callerBase + i); };
  QObject::connect(p.kontoVk, &QPushButton::clicked, owner,
                   [owner, code] { requestPick(Caller::Opsto, code(0), "frmKplan1", owner); });
  QObject::connect(p.konto, &QPushButton::clicked, owner, [owner, code] {
    resetCallers({Caller::Kartica});
    requestPick(Caller::Opsto, code(0), "frmKplan", owner);
  });
  for (int i = 0; i < 5; ++i)
    QObject::connect(p.kontoN[i], &QPushButton::clicked, owner,
                     [owner, code, i] { requestPick(Caller::Opsto, code(1 + i), "frmKplan1", owner); });
  QObject::connect(p.partner1, &QPushButton::clicked, owner,
                   [owner, code] { requestPick(Caller::Nalog, code(0), "frmDelPar1", owner); });
  if (p.partnerList)
    QObject::connect(p.partnerList, &QPushButton::clicked, owner,
                     [owner, code] { requestPick(Caller::Nalog, code(0), "frmDelPar", owner); });
  QObject::connect(p.patnik1, &QPushButton::clicked, owner,
                   [owner, code] { requestPick(Caller::Nalog, code(0), "frmPatnik1", owner); });
}

void bookVatRows(QWidget* owner, QGridLayout* vat, int first, const BookBoxOf& box) {
  using finance::label;
  vat->addWidget(label(owner, "Label16", "18%"), first, 1);
  vat->addWidget(box("txtKontoOsn18", BookBox::Code, 6), first, 2);
  vat->addWidget(box("txtOsnov18", BookBox::Amount, 0), first, 3);
  vat->addWidget(box("txtKontoDDV18", BookBox::Code, 6), first, 4);
  vat->addWidget(box("txtDDV18", BookBox::Amount, 0), first, 5);
  vat->addWidget(label(owner, "Label17", "5%"), first + 1, 1);
  vat->addWidget(box("txtKontoOsn5", BookBox::Code, 6), first + 1, 2);
  vat->addWidget(box("txtOsnov5", BookBox::Amount, 0), first + 1, 3);
  vat->addWidget(box("txtKontoDDV5", BookBox::Code, 6), first + 1, 4);
  vat->addWidget(box("txtDDV5", BookBox::Amount, 0), first + 1, 5);
  vat->addWidget(label(owner, "Label18", "bez DDV"), first + 2, 1);
  vat->addWidget(box("txtOsnov0", BookBox::Amount, 0), first + 2, 3);
  vat->addWidget(label(owner, "Label19", "Vk.Osnovica:"), first + 3, 2);
  vat->addWidget(box("lblVkOsn", BookBox::Name, 0), first + 3, 3);
  vat->addWidget(label(owner, "Label20", "Vk.DDV:"), first + 3, 4);
  vat->addWidget(box("lblVkDDV", BookBox::Name, 0), first + 3, 5);
  vat->addWidget(label(owner, "Label22", "Vk.Dol`i"), first + 4, 2);
  vat->addWidget(box("lblVkDolzi", BookBox::Name, 0), first + 4, 3);
  vat->addWidget(label(owner, "Label23", "Vk.Pobaruva"), first + 4, 4);
  vat->addWidget(box("lblVkPobaruva", BookBox::Name, 0), first + 4, 5);
}

QGroupBox* fillFrame(QWidget* parent, FillSource chosen, const FillPlace& place) {
  QGroupBox* frame = cyr::frame(parent, "Frame3", "v~itaj dokumenti");
  auto* grid = new QGridLayout(frame);
  int index = 0;
  for (const FillSetting& f : fillSettings()) {
    QRadioButton* o = cyr::option(frame, f.option, f.caption);
    if (f.source == chosen) o->setChecked(true);
    place(grid, o, f, index++);
  }
  return frame;
}

FillSource chosenFill(const QGroupBox* frame, FillSource otherwise) {
  for (const FillSetting& f : fillSettings())
    if (auto* o = frame->findChild<QRadioButton*>(f.option); o && o->isChecked()) return f.source;
  return otherwise;
}

std::optional<Filled> fillFromFrame(QWidget* parent, const QGroupBox* frame, FillSource otherwise, FillFor book,
                                    FillPointer pointer, const BookSides& sides) {
  const FillSource source = chosenFill(frame, otherwise);
  ProgressDialog progress(parent, "Kniga na fakturi");
  const auto fill = [&] { return fillBook(bazaFirma(), finance::Access::session(kNaloziField), source, progress, book); };
  ResultOf<Filled> r = pointer == FillPointer::Busy ? underBusyCursor(fill) : fill();
  progress.finish();
  if (!reportResult(r)) {
    if (r.isDbError()) msgBox(kMsgFillFailed);
    return std::nullopt;
  }
  // The side follows the fill.
  QRadioButton* side = r.value.side == Side::Izlezni ? sides.izlezni : sides.vlezni;
  if (!side->isChecked()) side->setChecked(true);
  return r.value;
}

void showBookReport(const char* templ, bool izlezni, QWidget* parent) {
  report::Launch l = report::Launch::forSession(templ);
  const QString company = report::companyData();
  l.dataFiles = {company, report::parameterData(), company};
  l.formula = izlezni ? "{dKniga.kniVid} = 1" : "{dKniga.kniVid} = 2";
  report::Params p{{"Tekst1", izlezni ? "Kniga na Izlezni Fakturi" : "Kniga na Vlezni Fakturi"}};
  for (int i = 2; i <= 7; ++i) p.push_back({QString("Tekst%1").arg(i), " "});
  for (int i = 1; i <= 7; ++i) p.push_back({QString("Broj%1").arg(i), 0});
  l.naslov = p;
  report::showReport(l, parent);
}

}  // namespace dx::vat
