#include "app/ui/maintenance_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "app/core/login.h"
#include "app/core/maintenance.h"
#include "app/core/menu.h"
#include "app/core/menu_setting.h"
#include "app/core/server_setting.h"
#include "common/core/company_profile.h"
#include "common/core/session.h"
#include "common/core/captions.h"
#include "common/ui/box_width.h"
#include "common/ui/placement.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/report/report_output.h"
#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::app {

namespace maintwin {

QPushButton* button(QWidget* owner, const char* name, const char* caption7) {
  return cyr::button(owner, name, QString::fromLatin1(caption7));
}

QLabel* label(QWidget* owner, const char* name, const char* caption7) {
  auto* l = new QLabel(owner);
  l->setObjectName(name);
  cyr::setCaption(l, QString::fromLatin1(caption7));
  return l;
}

// A read-only text box showing a 7-bit text in the display font.
QPlainTextEdit* textBox(QWidget* owner, const char* name, const QString& text7) {
  auto* t = new QPlainTextEdit(owner);
  t->setObjectName(name);
  t->setReadOnly(true);
  t->setProperty("dxValue", text7);
  t->setPlainText(cyr::toDisplay(text7));
  return t;
}

QWidget* newWindow(const char* name, const char* title) {
  auto* w = new QWidget(nullptr, Qt::Window);
  w->setObjectName(name);
  w->setWindowTitle(QString::fromLatin1(title));
  w->setAttribute(Qt::WA_DeleteOnClose);
  return w;
}

// A window's heading: bold, `scale` times the usual size, centred.
void makeHeading(QLabel* heading, double scale) {
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * scale);
  heading->setFont(f);
  heading->setAlignment(Qt::AlignCenter);
}

// A window that explains a step before it runs: the heading, the text under
// it, and at the right under the text the button that runs the step and the
// exit button.
struct ExplainedStep {
  const char* window;
  const char* title;
  const char* heading;  // 7-bit display-font texts
  const char* text;
  const char* runButton;
  const char* runCaption;
  const char* exitButton;
  int widthTw, heightTw;
  std::function<void(QWidget* window)> run;
};

QWidget* makeExplained(const ExplainedStep& d) {
  QWidget* w = newWindow(d.window, d.title);
  QLabel* heading = label(w, "Label1", d.heading);
  makeHeading(heading, 1.3);
  QPlainTextEdit* text = textBox(w, "Text1", QString::fromLatin1(d.text));
  QPushButton* run = button(w, d.runButton, d.runCaption);
  QPushButton* exit = button(w, d.exitButton, kCaptionIzleziDoc);
  QObject::connect(run, &QPushButton::clicked, w, [w, step = d.run] { step(w); });
  QObject::connect(exit, &QPushButton::clicked, w, &QWidget::close);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(run);
  row->addWidget(exit);
  auto* l = new QVBoxLayout(w);
  l->addWidget(heading);
  l->addWidget(text, 1);
  l->addLayout(row);
  placeCentered(w, d.widthTw, d.heightTw);
  return w;
}

// The wait pointer while a long step runs.
void showBusy(bool on) {
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

// ---- frmPomos -------------------------------------------------------------

struct Manual {
  const char* name;
  const char* caption;
  const char* tpl;
};
const Manual kManuals[] = {
    {"cmdOpsto", "Op{to", "J:\\Pomos\\crOpsto.rpt"},
    {"cmdDizivevaz", "1. Dizivevaz", "J:\\Pomos\\crDizivevaz.rpt"},
    {"cmdMaterijalno", "2. Materijalno", "J:\\Pomos\\crMaterijalno.rpt"},
    {"cmdMagacin", "3. Magacinsko", "J:\\Pomos\\crMagacin.rpt"},
    {"cmdPlata", "4. Plata", "J:\\Pomos\\crPlata.rpt"},
    {"cmdOsnovni", "5. Osnovni sredstva", "J:\\Pomos\\crOsnSr.rpt"},
    {"cmdBlagajna", "6. Blagajna", "J:\\Pomos\\crBlagajna.rpt"},
    {"cmdVirmani", "7. Virmani", "J:\\Pomos\\crVirmani.rpt"},
    {"cmdSifrarnici", "8. Pristap do podatoci", "J:\\Pomos\\crPristap.rpt"},
    {"cmdRazliki", "     razliki pome|u        DOS i Vindovs verziite", "J:\\Pomos\\crPromeni.rpt"},
};

class FrmPomos : public QWidget {
 public:
  FrmPomos() : QWidget(nullptr, Qt::Window) {
    setObjectName("frmPomos");
    setWindowTitle("Pomos");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* manuals = new QVBoxLayout;
    manuals->addWidget(label(this, "lblUpatstvo", "Upatstvo"));
    for (const Manual& m : kManuals) {
      QPushButton* b = button(this, m.name, m.caption);
      const QString tpl = QString::fromLatin1(m.tpl);
      connect(b, &QPushButton::clicked, this, [this, tpl] { printManual(tpl); });
      manuals->addWidget(b);
    }
    manuals->addStretch();

    QPushButton* cmdBrisi = button(this, "cmdBrisi", "Izbri{i gi site Vidovi     Kasa Primi / Isplati     i Kontniot Plan");
    QPushButton* cmdBrisi1 = button(this, "cmdBrisi1", "Izbri{i gi site definicii na BILANSI");
    QPushButton* cmdPopravi = button(this, "cmdPopravi", "popravi ja bazata");
    QPushButton* cmdIzlez = button(this, "cmdIzlez", kCaptionIzleziDoc);
    for (QPushButton* b : {cmdBrisi, cmdBrisi1}) {
      b->setMinimumHeight(60);
      b->setStyleSheet("text-align: center;");
    }
    connect(cmdBrisi, &QPushButton::clicked, this, [] { clearCashKindsAndChart(); });
    connect(cmdBrisi1, &QPushButton::clicked, this, [] { clearStatementDefinitions(); });
    connect(cmdPopravi, &QPushButton::clicked, this, [this] {
      ProgressDialog progress(this, "Popravka na bazata");
      CompactHooks hooks;
      hooks.busy = showBusy;
      hooks.progress = &progress;
      runRepairDatabase(hooks);
      progress.finish();
    });
    connect(cmdIzlez, &QPushButton::clicked, this, &QWidget::close);

    // The company's menu setting: for the administrator of the rights.
    chkSkrieni_ = new QCheckBox(this);
    chkSkrieni_->setObjectName("chkSkrieniStavki");
    cyr::setCaption(chkSkrieni_, "Prika`i gi skrienite stavki na menito");
    connect(chkSkrieni_, &QCheckBox::clicked, this, [this](bool on) { changeMenuSetting(on); });
    // The company's profile, by the same administrator: the names as the
    // program knows them, in Latin letters.
    lblProfil_ = label(this, "lblProfil", "Profil na firmata");
    cboProfil_ = new QComboBox(this);
    cboProfil_->setObjectName("cboProfil");
    cboProfil_->addItems(companyProfiles());
    connect(cboProfil_, &QComboBox::activated, this, [this] { changeProfile(cboProfil_->currentText()); });
    showMenuSetting();
    // This workstation's server setting: for the administrator of the rights.
    cmdServer_ = button(this, "cmdServer", "Server na bazite");
    connect(cmdServer_, &QPushButton::clicked, this, [] { showWindow("frmServer"); });
    showMenuSetting();

    auto* tools = new QVBoxLayout;
    tools->addWidget(cmdBrisi);
    tools->addWidget(cmdBrisi1);
    tools->addWidget(chkSkrieni_);
    tools->addWidget(lblProfil_);
    tools->addWidget(cboProfil_);
    tools->addWidget(cmdServer_);
    tools->addStretch();
    tools->addWidget(cmdPopravi);
    tools->addWidget(cmdIzlez);

    auto* all = new QHBoxLayout(this);
    all->addLayout(manuals, 1);
    all->addLayout(tools, 1);
    placeCentered(this, 8610, 5490);
  }

  // The menu setting of the session's company as stored; only a user at
  // level 4 of dozPristap may change it.  The window outlives a change of
  // company, so it reads the setting again whenever it comes to the front.
  void showMenuSetting() {
    const bool company = !firma().PatekaFirma.isEmpty() && bazaFirma().isValid();
    chkSkrieni_->setChecked(company && sessionShowsHiddenMenu());
    chkSkrieni_->setEnabled(company && mayChangeMenuSetting(firma().DozvoliKorisnik));
    if (cboProfil_) {
      // A profile the program does not know (typed into dProfil by hand) shows as none.
      cboProfil_->setCurrentIndex(company ? cboProfil_->findText(knownProfile(firma().ProfilFirma)) : 0);
      cboProfil_->setEnabled(company && mayChangeMenuSetting(firma().DozvoliKorisnik));
    }
    if (cmdServer_) cmdServer_->setEnabled(mayChangeServerSetting(firma().DozvoliKorisnik));
  }

 protected:
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) showMenuSetting();
  }

 private:
  void changeMenuSetting(bool on) {
    if (firma().PatekaFirma.isEmpty()) msgBox(kNoCompanyText, MsgIcon::None);
    else reportResult(setShowHiddenMenu(bazaFirma(), firma().DozvoliKorisnik, on));
    showMenuSetting();
    refreshMenu();
  }

  void changeProfile(const QString& profil) {
    if (firma().PatekaFirma.isEmpty()) msgBox(kNoCompanyText, MsgIcon::None);
    else reportResult(changeCompanyProfile(bazaFirma(), firma().DozvoliKorisnik, profil));
    showMenuSetting();
  }

  QCheckBox* chkSkrieni_ = nullptr;
  QLabel* lblProfil_ = nullptr;
  QComboBox* cboProfil_ = nullptr;
  QPushButton* cmdServer_ = nullptr;

  // The manuals print with the template's own settings only.
  void printManual(const QString& tpl) {
    report::Launch l = report::Launch::forSession(tpl);
    l.templateOnly = true;
    report::showReport(l, this);
  }
};

// ---- frmServer -----------------------------------------------------------
//
// This workstation's server setting (the [server] group of Dumarix.ini).
// The values are names and paths typed as they are: plain boxes, not the
// display font.  The password is never among them.

const char* const kServerPasswordNote =
    "Lozinkata ne se zapisuva ovde: serverot ja bara vo datotekata na lozinkite (~/.pgpass ili PGPASSFILE) "
    "ili vo datotekata na servisite (~/.pg_service.conf ili PGSERVICEFILE).";

class FrmServer : public QWidget {
 public:
  FrmServer() : QWidget(nullptr, Qt::Window) {
    setObjectName("frmServer");
    setWindowTitle("Server na bazite");
    setAttribute(Qt::WA_DeleteOnClose);
    const server::Setting s = server::setting();
    auto* grid = new QGridLayout;
    int row = 0;
    // A caption in the display font, then the setting's key as the file
    // names it.
    auto caption = [&](const char* name, const char* caption7, const char* key) {
      auto* l = new QLabel(cyr::toDisplay(QString::fromLatin1(caption7)) + " (" + key + ")", this);
      l->setObjectName(name);
      grid->addWidget(l, row, 0);
    };
    auto field = [&](const char* key, const char* caption7, const QString& value, int letters) {
      QString name = QString::fromLatin1(key);
      name[0] = name[0].toUpper();
      auto* e = new QLineEdit(value, this);
      e->setObjectName("txt" + name);
      holdsText(e, letters);
      caption(("lbl" + name).toLatin1().constData(), caption7, key);
      grid->addWidget(e, row++, 1);
      return e;
    };
    txtHost_ = field("host", "Server", s.host, 40);
    txtPort_ = field("port", "Porta", QString::number(s.port), 5);
    txtUser_ = field("user", "Korisnik", s.user, 30);
    txtPrefix_ = field("prefix", "Po~etok na iminjata", s.prefix, 20);
    txtService_ = field("service", "Servis", s.service, 30);
    cboSsl_ = new QComboBox(this);
    cboSsl_->setObjectName("cboSslmode");
    cboSsl_->addItems(server::kSslModes);
    cboSsl_->setCurrentText(server::kSslModes.contains(s.sslmode) ? s.sslmode : QString("prefer"));
    caption("lblSslmode", "[ifrirana vrska", "sslmode");
    grid->addWidget(cboSsl_, row++, 1);
    txtBin_ = field("bin", "Programi na serverot", s.bin, 40);
    auto* note = new QLabel(QString(kServerPasswordNote), this);
    note->setObjectName("lblLozinka");
    note->setWordWrap(true);
    auto* ignored = new QLabel(QString(server::kMsgPasswordNotKept).arg(server::settingsFile()), this);
    ignored->setObjectName("lblLozinkaZanemarena");
    ignored->setWordWrap(true);
    ignored->setStyleSheet("color: #b00000;");
    ignored->setVisible(s.passwordIgnored);
    note->setVisible(!s.passwordIgnored);  // the warning says it too
    QPushButton* cmdZapisi = button(this, "cmdZapisi", "zapi{i");
    QPushButton* cmdIzlez = button(this, "cmdIzlez", kCaptionIzleziDoc);
    connect(cmdZapisi, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdIzlez, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdZapisi);
    buttons->addWidget(cmdIzlez);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(note);
    all->addWidget(ignored);
    all->addStretch();
    all->addLayout(buttons);
    placeCentered(this, 9600, 5400);
  }

  // The setting as the boxes give it.
  server::Setting edited() const {
    server::Setting s;
    s.host = txtHost_->text().trimmed();
    bool ok = false;
    const int port = txtPort_->text().trimmed().toInt(&ok);
    s.port = txtPort_->text().trimmed().isEmpty() ? 5432 : (ok ? port : 0);
    s.user = txtUser_->text().trimmed();
    s.prefix = txtPrefix_->text().trimmed();
    s.service = txtService_->text().trimmed();
    s.sslmode = cboSsl_->currentText();
    s.bin = txtBin_->text().trimmed();
    return s;
  }

 private:
  // The setting is written only when it reaches its server; then the
  // session ends, as its databases may lie elsewhere now.
  void save() {
    const server::Setting s = edited();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result r = saveServerSetting(s, firma().DozvoliKorisnik);
    QApplication::restoreOverrideCursor();
    if (!r) {
      reportResult(r);
      return;
    }
    closeSession();
    const bool files = s.host.isEmpty() && s.service.isEmpty();
    msgBox(QString(files ? kMsgServerSettingFiles : kMsgServerSettingSaved).arg(server::settingsFile()),
           MsgIcon::Information);
    close();
    // The session's databases and rights are gone: the program ends at OK,
    // as the message asks, rather than leave a main window that refuses
    // every item.
    if (dispatchHost().exitProgram) dispatchHost().exitProgram();
    else QApplication::exit(0);
  }

  QLineEdit* txtHost_ = nullptr;
  QLineEdit* txtPort_ = nullptr;
  QLineEdit* txtUser_ = nullptr;
  QLineEdit* txtPrefix_ = nullptr;
  QLineEdit* txtService_ = nullptr;
  QComboBox* cboSsl_ = nullptr;
  QLineEdit* txtBin_ = nullptr;
};

// ---- frmZaKlienti ---------------------------------------------------------

QWidget* makeZaKlienti() {
  QWidget* w = newWindow("frmZaKlienti", "Export na Podatoci za Klienti");
  QPushButton* cmdKontiraj = button(w, "cmdKontiraj", "Podgotvi gi podatocite za prenos kaj klientot");
  QPushButton* cmdIzlez = button(w, "cmdIzlez", kCaptionIzlezi);
  cmdKontiraj->setMinimumHeight(80);
  QObject::connect(cmdKontiraj, &QPushButton::clicked, w, [] { runClientExport(showBusy); });
  // The exit button ends the program, as the menu's exit does.
  QObject::connect(cmdIzlez, &QPushButton::clicked, w, [w] {
    w->close();
    if (dispatchHost().exitProgram) dispatchHost().exitProgram();
  });
  auto* l = new QVBoxLayout(w);
  l->addWidget(cmdKontiraj);
  l->addStretch();
  l->addWidget(cmdIzlez);
  placeCentered(w, 3030, 3650);
  return w;
}

// ---- frmPolkRabat ---------------------------------------------------------

QWidget* makePolkRabat() {
  QWidget* w = newWindow("frmPolkRabat", "Pomosen program");
  QPushButton* command1 = button(w, "Command1", "popravi rabat");
  QPushButton* command2 = button(w, "Command2", kCaptionIzleziDoc);
  QObject::connect(command1, &QPushButton::clicked, w, [] { runBusinessUnitRepair(showBusy); });
  QObject::connect(command2, &QPushButton::clicked, w, &QWidget::close);
  auto* l = new QHBoxLayout(w);
  l->addWidget(command1);
  l->addWidget(command2);
  placeCentered(w, 4800, 1800);
  return w;
}

// ---- frmRebuild -----------------------------------------------------------

const char* const kRebuildText =
    "Poradi isklu~uvawe na strujata, kolebawa na naponot ili nenormalno zavr{uvawe na programot "
    "mo`e da se o{teti bazata na podatoci.\n\n"
    "So ovaa procedura se vr{i popravka na o{tetenata baza.\n\n"
    "Pred da prodol`ite, proverete dali site korisnici izlegoa od programot i dali programot e "
    "zatvoren na site kompjuteri.\n\n"
    "Vi blagodarime.";

QWidget* makeRebuild() {
  return makeExplained({"frmRebuild", "Popravka na baza na podatoci", "Popravka na podatocite  ( reindeksirawe )",
                        kRebuildText, "cmdPopravi", "popravi", "cmdIzlezi", 9045, 5805, [](QWidget* w) {
                          // The repair closes the session's windows, this one among
                          // them: the bar belongs to the main window.
                          (void)w;
                          ProgressDialog progress(mainWindow(), "Popravka na baza na podatoci");
                          CompactHooks hooks;
                          hooks.busy = showBusy;
                          hooks.progress = &progress;
                          runRebuild(hooks);
                          progress.finish();
                        }});
}

// ---- frmZastita -----------------------------------------------------------

const char* const kZastitaText =
    "So ovaa procedura se vr{i za{tita na bazite na podatoci.\n\n"
    "Molime koristete ja najmalku dva pati nedelno.\n\n"
    "Pred da po~nete, proverete dali site korisnici izlegoa od programot i dali programot e "
    "zatvoren na site kompjuteri.\n\n"
    "Koga }e se poka`e porakata deka za{titata zavr{i, podatocite se za~uvani i mo`ete da "
    "prodol`ite so rabota.\n\n"
    "Vi blagodarime.";

QWidget* makeZastita() {
  return makeExplained({"frmZastita", "Zastita na podatoci", "Za{tita na bazite na podatoci", kZastitaText, "cmdSnimi",
                        "za{titi", "cmdIzlez", 9060, 5520, [](QWidget* w) {
                          {
                            ProgressDialog progress(w, "Zastita na podatoci");
                            runProtect(showBusy, progress);
                            progress.finish();
                          }
                          w->close();
                        }});
}

// ---- frmAvtor -------------------------------------------------------------

const char* const kAvtorText =
    "Programa za smetkovodstvo, materijalno i magacinsko rabotewe, plati, osnovni sredstva, "
    "blagajna i virmani na firmite vo Republika Makedonija.\n\n"
    "Programata ja odr`uva nejziniot razvoen tim. Za pomo{ i predlozi obratete se kaj "
    "administratorot na va{ata mre`a.";

QWidget* makeAvtor() {
  QWidget* w = newWindow("frmAvtor", "Za avtorot");
  auto* name = new QLabel(QString("%1 %2").arg(QString::fromLatin1(kAppTitle), QApplication::applicationVersion()), w);
  name->setObjectName("lblIme");
  makeHeading(name, 1.5);
  QPlainTextEdit* text = textBox(w, "txtAvtor", QString::fromLatin1(kAvtorText));
  QPushButton* cmdIzlez = button(w, "cmdIzlez", kCaptionIzlezi);
  QObject::connect(cmdIzlez, &QPushButton::clicked, w, &QWidget::close);
  auto* l = new QVBoxLayout(w);
  l->addWidget(name);
  l->addWidget(text, 1);
  l->addWidget(cmdIzlez, 0, Qt::AlignRight);
  placeCentered(w, 7980, 4800);
  return w;
}

}  // namespace maintwin

void registerMaintenanceWindows() {
  // The help window acts on the session only when a button is pressed.
  registerWindow("frmPomos", [] { return new maintwin::FrmPomos; }, WindowScope::Independent);
  registerWindow("frmZaKlienti", maintwin::makeZaKlienti);
  registerWindow("frmPolkRabat", maintwin::makePolkRabat);
  registerWindow("frmRebuild", maintwin::makeRebuild);
  registerWindow("frmZastita", maintwin::makeZastita);
  registerWindow("frmAvtor", maintwin::makeAvtor, WindowScope::Independent);
  // The server setting is the workstation's, whatever company is open.
  registerWindow("frmServer", [] { return new maintwin::FrmServer; }, WindowScope::Independent);
}

}  // namespace dx::app
