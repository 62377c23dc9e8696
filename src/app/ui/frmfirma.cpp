#include "app/ui/frmfirma.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/company_template.h"
#include "app/core/login.h"
#include "codelists/ui/frmdelpar.h"
#include "common/core/clock.h"
#include "common/core/company_profile.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/core/cyrillic.h"
#include "access/core/users.h"
#include "common/ui/box_width.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/core/messages.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "common/core/session.h"

namespace dx::app {

namespace {
template <class W>
W* captioned(const char* caption7, const char* name) {
  auto* w = new W;
  cyr::setCaption(w, QString::fromLatin1(caption7));
  w->setObjectName(name);
  return w;
}
}  // namespace

FrmFirma::FrmFirma(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmFirma");
  setWindowTitle("Izbor na Firma / Godina");
  setAttribute(Qt::WA_DeleteOnClose);

  auto* lblGodina = captioned<QLabel>("godina", "lblGodina");
  auto* label2 = captioned<QLabel>("prijaveni firmi", "Label2");

  // The years alone (offeredYearFolders()): no backup set, no workbook
  // folder, nothing inside a year folder.
  Dir1 = new QListWidget;
  Dir1->setObjectName("Dir1");
  Dir1->setFont(QFont("Arial"));
  QDir().mkpath(kFolder());

  filDatoteki = new QListWidget;
  filDatoteki->setObjectName("filDatoteki");
  txtGodina = new QLabel;
  txtGodina->setObjectName("txtGodina");
  txtGodina->setFont(QFont("Arial"));
  txtIzbor = new QLabel;
  txtIzbor->setObjectName("txtIzbor");
  txtIzbor->setFont(QFont("Arial"));
  txtIzbor->setWordWrap(true);

  auto* lblLozinka = captioned<QLabel>("korisnik", "lblLozinka");
  txtLozinka = new QLineEdit;
  txtLozinka->setObjectName("txtLozinka");
  txtLozinka->setEchoMode(QLineEdit::Password);
  txtLozinka->setStyleSheet("lineedit-password-character: 42;");  // every character shows as "*"
  // "OK" stands in Latin letters, in the window's own font.
  cmdIzbor = cyr::button(nullptr, "cmdIzbor", {});
  cmdIzbor->setText("OK");
  cmdIzbor->setFont(QFont("Arial"));
  cmdPrijavi = cyr::button(nullptr, "cmdPrijavi", "nova firma");
  auto* label1 = captioned<QLabel>("aktivna godina", "Label1");
  txtAktivnaGodina = new QLineEdit(QString::number(today().year()));
  txtAktivnaGodina->setObjectName("txtAktivnaGodina");
  txtAktivnaGodina->setMaxLength(4);
  txtAktivnaGodina->setMinimumWidth(60);
  holdsValues(txtAktivnaGodina, schema::ColType::Long, value::Format::Default, 4);
  holdsText(txtLozinka, access::kMaxPasswordLength);
  cmdAG = cyr::button(nullptr, "cmdAG", "zapi{i");
  cmdIzlezi = cyr::button(nullptr, "cmdIzlezi", "izlezi");
  auto* lblProfil = captioned<QLabel>("profil na novata firma", "lblProfil");
  cboProfil = new QComboBox;
  cboProfil->setObjectName("cboProfil");
  cboProfil->setFont(QFont("Arial"));
  cboProfil->addItems(companyProfiles());
  cboProfil->setCurrentText(kProfilOsnoven);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblGodina, 0, 0);
  grid->addWidget(label2, 0, 1);
  grid->addWidget(Dir1, 1, 0);
  grid->addWidget(filDatoteki, 1, 1);
  grid->addWidget(txtGodina, 2, 0, 1, 2);
  grid->addWidget(txtIzbor, 3, 0, 1, 2);
  auto* pw = new QHBoxLayout;
  pw->addWidget(lblLozinka);
  pw->addWidget(txtLozinka, 1);
  pw->addWidget(cmdIzbor);
  grid->addLayout(pw, 4, 0, 1, 2);
  auto* frame = new QGroupBox;
  auto* fl = new QHBoxLayout(frame);
  fl->addWidget(label1);
  fl->addWidget(txtAktivnaGodina);
  fl->addWidget(cmdAG);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(cmdPrijavi);
  bottom->addWidget(frame, 1);
  bottom->addWidget(cmdIzlezi);
  grid->addLayout(bottom, 5, 0, 1, 2);
  auto* profile = new QHBoxLayout;
  profile->addWidget(lblProfil);
  profile->addWidget(cboProfil, 1);
  grid->addLayout(profile, 6, 0, 1, 2);

  placeCentered(this, 6300, 8450);

  KeyRule yearRule;
  yearRule.allowed = kSetDigits;
  setKeyRule(txtAktivnaGodina, yearRule);
  // Leaving the year box within the window checks it; a popup or another
  // window taking the focus (the year message among them) is no leaving.
  focus::onLeave(txtAktivnaGodina, [this] { checkYearBox(); });
  txtLozinka->installEventFilter(this);

  // Moving the folder list to another folder empties the file list; a click
  // lists the folder's company databases and names the folder, the focus
  // only lists them.
  connect(Dir1, &QListWidget::currentRowChanged, this, [this] {
    if (!selectingFolder_) filDatoteki->clear();
  });
  connect(Dir1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    listFolder(folderOf(it));
    txtGodina->setText(screenName(folder_));
  });
  focus::onEnter(Dir1, [this] {
    if (Dir1->currentItem()) listFolder(folderOf(Dir1->currentItem()));
  });
  connect(filDatoteki, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { chooseFile(fileOf(it)); });
  connect(filDatoteki, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { chooseFile(fileOf(it)); });
  // Enter in the password box does what the OK button does.
  connect(txtLozinka, &QLineEdit::returnPressed, cmdIzbor, &QPushButton::click);
  connect(cmdIzbor, &QPushButton::clicked, this, &FrmFirma::onOk);
  connect(cmdPrijavi, &QPushButton::clicked, this, &FrmFirma::onNovaFirma);
  connect(cmdAG, &QPushButton::clicked, this, &FrmFirma::onZapisi);
  connect(cmdIzlezi, &QPushButton::clicked, qApp, [] {
    if (!endSession()) return;  // a window with an unsaved entry was kept
    QApplication::exit(0);
  });

  const int year = NajdiAktivnaGodina(txtAktivnaGodina->text().toInt());
  txtAktivnaGodina->setText(QString::number(year));
  prikaziGodina(year);
}

void FrmFirma::prikaziGodina(int year) {
  const QString folder = PrikaziGodina(year);
  folder_ = folder;
  // The year's folder may be new.
  showYears();
  listFolder(folder);
  txtIzbor->clear();
  chosen_.clear();
  txtGodina->setText(screenName(folder));
}

void FrmFirma::showYears() {
  selectingFolder_ = true;
  Dir1->clear();
  for (const QString& folder : offeredYearFolders()) {
    auto* it = new QListWidgetItem(QFileInfo(folder).fileName(), Dir1);
    if (QDir::cleanPath(folder) == QDir::cleanPath(folder_)) Dir1->setCurrentItem(it);
  }
  selectingFolder_ = false;
}

QString FrmFirma::folderOf(const QListWidgetItem* it) const {
  return it ? QDir(kFolder()).filePath(it->text()) : QString();
}

void FrmFirma::listFolder(const QString& folder) {
  folder_ = folder;
  filDatoteki->clear();
  QString error;
  // Each company under its name as a list shows it, its file's name kept
  // with it.
  for (const QString& file : companyFiles(folder, &error)) {
    auto* it = new QListWidgetItem(listedCompanyName(file), filDatoteki);
    it->setData(Qt::UserRole, file);
  }
  if (!error.isEmpty()) msgBox(error, MsgIcon::Critical);
}

QString FrmFirma::fileOf(const QListWidgetItem* it) { return it ? it->data(Qt::UserRole).toString() : QString(); }

QListWidgetItem* FrmFirma::itemOf(const QString& fileName) const {
  for (int i = 0; i < filDatoteki->count(); ++i)
    if (fileOf(filDatoteki->item(i)) == fileName) return filDatoteki->item(i);
  return nullptr;
}

void FrmFirma::chooseFile(const QString& fileName) {
  chosen_ = QDir(folder_).filePath(fileName);
  txtIzbor->setText(screenName(chosen_));
  txtLozinka->setFocus();
}

QString FrmFirma::chosenPath() const {
  // A path put into the label by other means is the path itself.
  return !chosen_.isEmpty() && txtIzbor->text() == screenName(chosen_) ? chosen_ : txtIzbor->text();
}

bool FrmFirma::checkYearBox() {
  if (txtAktivnaGodina->text().trimmed().isEmpty()) txtAktivnaGodina->setText(QString::number(today().year()));
  if (!isValidActiveYear(txtAktivnaGodina->text().toInt())) {
    msgBox(kMsgYearRange, MsgIcon::Information);
    txtAktivnaGodina->setFocus();
    return false;
  }
  return true;
}

bool FrmFirma::eventFilter(QObject* o, QEvent* e) {
  if (o == txtLozinka && e->type() == QEvent::FocusOut && !txtLozinka->text().isEmpty()) {
    // Leaving a filled password box by the keyboard moves on to OK.
    auto* fe = static_cast<QFocusEvent*>(e);
    if (fe->reason() == Qt::TabFocusReason || fe->reason() == Qt::BacktabFocusReason)
      focus::moveFocusLater(cmdIzbor);
  }
  return QWidget::eventFilter(o, e);
}

void FrmFirma::onZapisi() {
  if (!checkYearBox()) return;
  const int year = txtAktivnaGodina->text().toInt();
  QString err;
  if (!ZapisiAktivnaGodina(year, &err)) {
    msgBox(err, MsgIcon::Critical);
    return;
  }
  prikaziGodina(year);
}

void FrmFirma::onNovaFirma() {
  // Stands in for the new-company program: an empty company database with
  // every table, in the year folder that is listed (never another folder).
  if (!reportResult(newCompanyFolderCheck(folder_))) return;
  const auto code = inputBox("Vnesete sifra na novata firma (ime na datotekata):", "nova firma");
  if (!code) return;
  const ResultOf<QString> made = createCompany(folder_, code->trimmed(), cboProfil->currentText());
  if (!reportResult(made)) return;
  const QString path = made.value;
  cboProfil->setCurrentText(kProfilOsnoven);  // proposed again for the next one
  // It takes the common code lists of the year's template when the user
  // wants them.
  if (askYesNo(QString(kMsgFillFromProgramTemplate).arg(screenName(templatePath(folder_))), kTitleNovaFirma,
               MsgIcon::Question))
    reportResult(fillFromTemplate(path));
  newCompany_ = path;
  // The new company is the chosen one.
  listFolder(folder_);
  const QString file = QFileInfo(path).fileName();
  if (QListWidgetItem* it = itemOf(file)) filDatoteki->setCurrentItem(it);
  chooseFile(file);
}

void FrmFirma::onOk() {
  const LoginResult r = login(chosenPath(), txtLozinka->text());
  switch (r) {
    case LoginResult::Ok: {
      const bool isNew = !newCompany_.isEmpty() && firma().PatekaFirma == newCompany_;
      emit loggedIn();
      // A new company starts with its own data, which its papers carry,
      // for a user whom the menu's partner item lets in.
      if (isNew) {
        newCompany_.clear();
        if (firma().DozvoliKorisnik.level("dozSifrarnici") > 0) codelists::showOwnCompanyData();
      }
      close();
      return;
    }
    case LoginResult::NoCompanyChosen:
      filDatoteki->setFocus();
      return;
    default:
      txtLozinka->setFocus();
      return;
  }
}

}  // namespace dx::app
