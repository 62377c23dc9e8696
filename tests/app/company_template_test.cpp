// The template of a new company: it holds every account the postings and
// the take-overs of every area write (read from their source, so that a
// posting or an import that names a new account fails here until the
// template has it) and the accounts a new fixed asset is posted on, the
// codes its own rows name, every bank, kind, desk, unit and place an import
// writes or a new row of any area proposes, and "nova firma" fills a new
// company from it in one transaction after one question.  In a company so
// filled a first receipt, an invoice, a shop receipt, a cash journal and a
// client's cash books taken over from a workbook post without a missing
// code, a new contribution rate's bank is the company's, and the company's
// own record can be saved once its data are typed.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "access/core/password.h"
#include "assets/core/assets.h"
#include "cashdesk/core/journal_posting.h"
#include "common/core/value.h"
#include "common/core/workbook/workbook_cells.h"
#include "drive.h"
#include "reviewed_journals.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_table.h"
#include "finance/yearend/core/carryover.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/semi_product.h"
#include "hospitality/core/transfer.h"
#include "othertax/core/taxpayers.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay.h"
#include "payroll/core/rates.h"
#include "payroll/core/units.h"
#include "payroll/ui/frmkadrova.h"
#include "payroll/ui/frmpridopstina.h"
#include "payroll/ui/payroll_windows.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/cashbook_posting.h"
#include "transfer/core/zumrak_moves.h"
#include "app/core/company_template.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/frmfirma.h"
#include "app/ui/mainwindow.h"
#include "cashdesk/core/cash_document.h"
#include "cashdesk/core/journal_posting.h"
#include "codelists/core/partners.h"
#include "codelists/ui/frmdelpar.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/schema.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/receipt.h"
#include "posting/core/posting_run.h"
#include "posting/core/window_postings.h"
#include "retail/core/shop_posting.h"
#include "retail/core/shop_receipt.h"
#include "testenv.h"

using namespace dx;

namespace company_template_test {

// ---- the accounts the postings name ------------------------------------------------------

// The files of the postings: the posting area, every core file of any area
// named for a posting or that makes journal lines (the payroll's, the
// depreciation's, the year-end closing's, the VAT per unit's ...), the
// journal writer (its balancing line) and the writers of the daily takings
// and of the invoice books.  The carry-over into a new year writes the
// accounts it reads and names account prefixes only to pass them over.
QStringList postingSources() {
  const QDir src(QStringLiteral(DX_SOURCE_DIR) + "/src");
  static const QRegularExpression writesJournal(R"(\bJournalLine\b|\bpostJournal\(|finance::Journal\b)");
  QStringList files;
  QDirIterator it(src.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = src.relativeFilePath(path);
    const QString name = QFileInfo(path).fileName();
    if (!rel.contains("/core/") || name.startsWith("carryover.")) continue;
    if (rel.startsWith("posting/core/") || name.contains("posting") || name.startsWith("journal_writer.") ||
        name == "takings_handover.cpp" || name == "invoice_book.cpp") {
      files << path;
      continue;
    }
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && writesJournal.match(QString::fromUtf8(f.readAll())).hasMatch()) files << path;
  }
  return files;
}

// The payroll posting of a non-profit association (a company of kind 2)
// writes the accounts of that chart, which a company of the template does
// not keep.
const QSet<QString> kNonProfitChart{"28010", "28110", "28300", "28400", "28410",
                                    "28420", "28491", "46011", "46025", "46030"};

// The code of a line without its comment.
QString withoutComment(const QString& line) {
  bool inText = false;
  for (int i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) inText = !inText;
    if (!inText && line[i] == '/' && line[i + 1] == '/') return line.left(i);
  }
  return line;
}

// The files of the take-overs: the transfer area's core (the client's
// workbooks, branch databases, other programs' exports) and every core file
// of any area named for an import or a take-over (the invoice book's
// workbooks, the other income's take-over of the pay).
QStringList importSources() {
  const QDir src(QStringLiteral(DX_SOURCE_DIR) + "/src");
  QStringList files;
  QDirIterator it(src.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = src.relativeFilePath(path);
    const QString name = QFileInfo(path).fileName();
    if (!rel.contains("/core/")) continue;
    if (rel.startsWith("transfer/core/") || name.contains("import") || name.contains("takeover")) files << path;
  }
  return files;
}

// Every account in quotes (five or six digits), and the accounts of every
// stem of four digits: the stem followed by a tariff's last digit ("1300"
// and tariff 1 give 13001); an input VAT of an import takes the tariff and
// two; a shop's goods its store's last digit.  A four-digit literal that is
// an account of its own ("7421") stands for itself.  The take-overs name
// their accounts whole: there, four digits and the zeros of a number's
// format ("00000") are no account ("1000" is a partner's post code and the
// account a cash kind the expense book names is created with, " ???" on
// 1000, for the user to correct: its posting is refused until then).
struct Named {
  QSet<QString> accounts;
  QSet<QString> stems;
};
Named namedInSources() {
  Named out;
  static const QRegularExpression literal(R"rx("(\d{4,6})")rx");
  static const QRegularExpression zeros("^0+$");
  const auto read = [&](const QStringList& files, bool imports) {
    for (const QString& path : files) {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
      for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        auto m = literal.globalMatch(withoutComment(line));
        while (m.hasNext()) {
          const QString code = m.next().captured(1);
          if (imports && (code.size() == 4 || zeros.match(code).hasMatch())) continue;
          (code.size() == 4 ? out.stems : out.accounts).insert(code);
        }
      }
    }
  };
  read(postingSources(), false);
  read(importSources(), true);
  return out;
}

class TemplateTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    QDir().mkpath(yearFolder(2013));
  }
  void TearDown() override {
    closeDatabase("t_tpl");
    DxTest::TearDown();
  }
  // The template of 2013, prepared and open under "t_tpl".
  QSqlDatabase openTemplate() {
    const ResultOf<QString> made = prepareTemplate();
    EXPECT_TRUE(made.isOk()) << made.message().toStdString() << made.errorText().toStdString();
    EXPECT_TRUE(openDatabase("t_tpl", made.value).ok);
    return QSqlDatabase::database("t_tpl", false);
  }
  static ResultOf<QString> prepareTemplate() { return app::prepareTemplate(yearFolder(2013)); }
  static QStringList column(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = exec(db, sql, values);
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  static qint64 count(const QSqlDatabase& db, const QString& table) {
    return scalar(db, "SELECT COUNT(*) FROM " + table).toLongLong();
  }
};

TEST_F(TemplateTest, EveryAccountThePostingsNameIsInTheChart) {
  QSqlDatabase t = openTemplate();
  QHash<QString, int> chart;  // account -> kplKnizi
  {
    QSqlQuery q = exec(t, "SELECT kplKonto, kplKnizi FROM dKplan");
    while (q.next()) chart.insert(q.value(0).toString(), q.value(1).toInt());
  }
  const QStringList tariffs = column(t, "SELECT danKluc FROM dDanok ORDER BY danKluc");
  ASSERT_EQ(tariffs, (QStringList{"1", "2", "3"}));

  const Named named = namedInSources();
  QSet<QString> needed = named.accounts - kNonProfitChart;
  for (const QString& stem : named.stems) {
    if (chart.contains(stem)) continue;
    for (const QString& t : tariffs) {
      needed << stem + QString::number(t.toInt() % 10);
      if (stem == "1300") needed << stem + QString::number((t.toInt() + 2) % 10);
    }
    if (stem == "6630")
      for (int d = 0; d <= 9; ++d) needed << stem + QString::number(d);
  }
  // The read found the postings: accounts written as literals, composed
  // from a tariff, from an import's tariff and from a shop; the payroll's,
  // the closing's, the VAT per unit's, the other income's, the outlets'; and
  // the take-overs: the client's turnover cash books by tariff, in cash and
  // by card, and its invoice book's.
  for (const char* k : {"22000", "76904", "46903", "99518", "23002", "74003", "13005", "66309", "600001", "24010",
                        "23404", "42102", "80000", "89100", "26300", "23000", "44901", "40002", "44222", "740011",
                        "740021", "740001", "740012", "740022", "740002", "22100"})
    EXPECT_TRUE(needed.contains(k)) << k;
  EXPECT_FALSE(needed.contains("1000"));
  EXPECT_FALSE(needed.contains("00000"));
  EXPECT_TRUE(named.accounts.contains("28110"));  // the non-profit chart is read, and left to its companies
  EXPECT_TRUE(named.stems.contains("7421"));  // an account of four digits, in the chart as it stands

  // A new fixed asset's accounts, which its depreciation posts on.
  const assets::AssetBoxes asset = assets::newAssetBoxes(QDate(2013, 1, 1), 1);
  for (const QString& k : {asset.kontoOtpis, asset.polisa}) {
    ASSERT_TRUE(chart.contains(k)) << k.toStdString();
    EXPECT_EQ(chart.value(k), -1) << k.toStdString();
  }
  EXPECT_TRUE(chart.contains(asset.konto));

  for (const QString& k : needed) {
    SCOPED_TRACE(k.toStdString());
    ASSERT_TRUE(chart.contains(k)) << "the template lacks the account";
    EXPECT_EQ(chart.value(k), -1) << "posting not allowed";
    // Under its three-digit account, on which nothing is posted.
    ASSERT_TRUE(chart.contains(k.left(3)));
    EXPECT_EQ(chart.value(k.left(3)), 0);
  }
  // The memo accounts of the VAT bases.
  for (const char* k : {"99005", "99018", "99505", "99518"}) EXPECT_TRUE(chart.contains(k)) << k;
}

TEST_F(TemplateTest, ItsRowsNameOnlyItsOwnCodesAndFitTheirBoxes) {
  QSqlDatabase t = openTemplate();
  // Every cash document kind's account is in the chart, every document
  // kind's journal kind among the journal kinds.
  EXPECT_EQ(column(t, "SELECT bldKonto FROM dVidDokBlagajna WHERE bldKonto NOT IN (SELECT kplKonto FROM dKplan)"),
            QStringList());
  EXPECT_EQ(column(t, "SELECT dokVidNalog FROM dDokum WHERE dokVidNalog <> '' AND "
                      "dokVidNalog NOT IN (SELECT vdnKluc FROM dVidNal)"),
            QStringList());
  // Every payroll unit's municipality is among the municipalities.
  EXPECT_EQ(column(t, "SELECT ediKluc FROM dDelEdinica WHERE ediOpstina NOT IN (SELECT opsKluc FROM dOpstina)"),
            QStringList());
  // The VAT tariffs, the business units and the cash desks.
  EXPECT_EQ(dxtest::rows(t, "SELECT danKluc, danProcent FROM dDanok ORDER BY danKluc"),
            (QStringList{"1|18", "2|5", "3|0"}));
  EXPECT_EQ(column(t, "SELECT patKluc FROM dPatnik ORDER BY patKluc").mid(0, 2), (QStringList{"0", "1"}));
  EXPECT_EQ(column(t, "SELECT blvKluc FROM dVidBlagajna ORDER BY blvKluc"), (QStringList{"1", "2", "3"}));
  // The kinds the postings write and the windows start on, as kinds are
  // stored: without trailing blanks.
  EXPECT_EQ(dxtest::paddedKinds(t), QStringList{});
  for (const char* v : {"PS", "IZ", "ZAV", "BP", "BT", "BK", "B3", "TF", "IF", "IZVOZ", "TREB", "PROIZ", "PLT", "PRIEM",
                        "RAZN", "F", "FM", "D-Usl", "PREN", "PREMP", "POVMP", "NIVEL", "SF", "UGO", "AMO", "PLATA",
                        "DDV"})
    EXPECT_EQ(column(t, "SELECT vdnOpis FROM dVidNal WHERE vdnKluc = ?", {QString(v)}).size(), 1) << v;
  for (int k : {1, 2, 3, 5, 15, 16, 21, 41, 44, 45, 46, 47, 53, 55, 56, 61, 72, 81, 95, 96})
    EXPECT_EQ(column(t, "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", {k}).size(), 1) << k;
  for (int k : {2, 11, 12, 66, 170, 171}) EXPECT_EQ(column(t, "SELECT bldOpis FROM dVidDokBlagajna WHERE bldKluc = ?", {k}).size(), 1) << k;

  // Texts are stored as typed on the 7-bit keyboard and fit the boxes of
  // their entry windows.
  struct Limit {
    const char* table;
    const char* column;
    int length;
  };
  const Limit limits[] = {{"dKplan", "kplKonto", 6},  {"dKplan", "kplOpis", 50},   {"dKplan", "kplNaziv", 20},
                          {"dVidNal", "vdnKluc", 5},  {"dVidNal", "vdnOpis", 30},  {"dDokum", "dokOpis", 30},
                          {"dDokum", "dokVidNalog", 5}, {"dDanok", "danOpis", 30}, {"dPatnik", "patIme", 50},
                          {"dVidBlagajna", "blvOpis", 50}, {"dVidDokBlagajna", "bldOpis", 30},
                          {"dVidDokBlagajna", "bldKonto", 6}, {"dMesta", "mesNaziv", 15},
                          {"dMesta", "mesRegion", 15}, {"dBanka", "banIme", 30},
                          {"dDelEdinica", "ediOpis", 30}, {"dOpstina", "opsNaziv", 30},
                          {"dDevizi", "devKluc", 3}, {"dDevizi", "devNaziv", 30}};
  for (const Limit& l : limits)
    for (const QString& text : column(t, QString("SELECT %1 FROM %2").arg(l.column, l.table))) {
      EXPECT_LE(text.size(), l.length) << l.table << "." << l.column << ": " << text.toStdString();
      for (QChar c : text) EXPECT_LT(c.unicode(), 128) << text.toStdString();
    }
}

// What the first month of a trading and production company uses comes
// with the template, every code as a user types it, every account with a
// short name of its own.
TEST_F(TemplateTest, ItHoldsTheFirstMonthsCodesAsTypedWithShortNamesOfTheirOwn) {
  QSqlDatabase t = openTemplate();
  struct Held {
    const char* table;
    const char* key;
    QVariant code;
  };
  const Held held[] = {
      {"dKplan", "kplKonto", "90000"},  // the capital of the opening balance
      {"dVidNal", "vdnKluc", "IZ"},     // the bank statements
      {"dVidNal", "vdnKluc", "PS"},     // the opening balance, as typed
      {"dGrupa", "gruKluc", 1},         {"dGrupa", "gruKluc", 2},       {"dGrupa", "gruKluc", 3},
      {"dVidTros", "vtrKluc", 1},       {"dVidTros", "vtrKluc", 2},
      {"dDobkup", "dobKluc", 1000},  // the customs office an import's posting credits
      {"dProdavaci", "prdKluc", 1},     {"dProdavaci", "prdKluc", 2},
  };
  for (const Held& n : held)
    EXPECT_EQ(column(t, QString("SELECT %1 FROM %2 WHERE %1 = ?").arg(n.key, n.table), {n.code}).size(), 1)
        << n.table << " " << n.code.toString().toStdString();
  EXPECT_EQ(column(t, "SELECT kplKnizi FROM dKplan WHERE kplKonto = '90000'"), QStringList{"-1"});
  // No code the template stores begins with a blank.
  for (const app::TemplateList& list : app::templateRows())
    for (const QVariantList& row : list.rows)
      if (row.first().typeId() == QMetaType::QString)
        EXPECT_FALSE(row.first().toString().startsWith(' ')) << list.table << " '" << row.first().toString().toStdString() << "'";

  // "PS" typed in the journal window finds its kind in a company filled
  // from the template.
  const QString company = makeCompany(2013, "firma");
  ASSERT_TRUE(app::fillFromTemplate(company).isOk());
  openSession(company);
  Result err;
  EXPECT_EQ(finance::kindName(bazaFirma(), "PS", &err), std::optional<QString>("Po~etna sostojba"));
  EXPECT_TRUE(err.isOk());
  // The company holds what its template holds.
  for (const Held& n : held)
    EXPECT_EQ(column(bazaFirma(), QString("SELECT %1 FROM %2 WHERE %1 = ?").arg(n.key, n.table), {n.code}).size(), 1)
        << "company " << n.table << " " << n.code.toString().toStdString();

  // Each account's short name is its own: no two alike (as texts compare),
  // none a longer description cut.
  QHash<QString, QString> byName;
  QSqlQuery q = exec(t, "SELECT kplKonto, kplOpis, kplNaziv FROM dKplan");
  int accounts = 0;
  while (q.next()) {
    ++accounts;
    const QString konto = q.value(0).toString(), opis = q.value(1).toString(), naziv = q.value(2).toString();
    EXPECT_FALSE(naziv.trimmed().isEmpty()) << konto.toStdString();
    if (opis.size() > 20) EXPECT_NE(naziv, opis.left(20)) << konto.toStdString();
    const QString key = naziv.trimmed().toLower();
    EXPECT_FALSE(byName.contains(key)) << konto.toStdString() << " and " << byName.value(key).toStdString() << ": "
                                       << naziv.toStdString();
    byName.insert(key, konto);
  }
  EXPECT_GT(accounts, 150);
}

// Every code an import writes or a new row of any area proposes, from the
// code that writes or proposes it, and the list that must hold it: a new
// default or a new fixed code of an import fails here until the template
// has its row.  (The accounts the imports write are read from their source
// in EveryAccountThePostingsNameIsInTheChart.)
TEST_F(TemplateTest, EveryCodeAnImportOrADefaultNamesIsInItsList) {
  QSqlDatabase t = openTemplate();
  struct Code {
    const char* who;
    const char* table;
    const char* key;
    QString code;
  };
  std::vector<Code> codes;
  const auto add = [&](const char* who, const char* table, const char* key, const QVariant& code) {
    codes.push_back({who, table, key, code.toString()});
  };
  using namespace transfer;
  // The client's cash books and invoices: the desks and the journal kinds
  // their diaries and invoices are posted under, the accounts they post on.
  for (int desk : {kDeskCash, kDeskExpenses, kDeskCards}) {
    add("a cash book's desk", "dVidBlagajna", "blvKluc", desk);
    add("a cash diary's journal", "dVidNal", "vdnKluc", diaryJournalKind(desk));
    add("a cash diary's cash account", "dKplan", "kplKonto", diaryCashAccount(desk));
  }
  for (int desk : {kDeskCash, kDeskCards})
    for (const char* h : {"1", "2", "3", ""}) add("a turnover row's account", "dKplan", "kplKonto", turnoverAccount(desk, h));
  for (const char* kind : {"F", "D"}) add("an imported invoice's journal", "dVidNal", "vdnKluc", invoiceJournalKind(kind));
  // Another program's stock documents: requisitions, and both sides of a
  // transfer between warehouses and to and from a shop.
  add("an imported requisition", "dDokum", "dokKluc", kRequisitionKind);
  for (const auto& [giving, taking] : {std::pair{1, 3}, std::pair{1, 2}, std::pair{2, 1}}) {
    const TransferKinds k = transferKinds(giving, taking);
    add("an imported transfer's issue", "dDokum", "dokKluc", k.issue);
    add("an imported transfer's receipt", "dDokum", "dokKluc", k.receipt);
  }
  // A new row's defaults: the payee's bank of a contribution rate, the bank
  // and payroll unit of an employee, the company's banks, a fixed asset's
  // payroll unit (both units also as the pay and the depreciation post them,
  // on the journal's unit of that code), a new unit's municipality and the
  // pay's without unit 1, a taxpayer's bank, unit, municipality and place;
  // the currencies the postings and the cash documents write and the
  // carry-over of the items in a currency takes; the cash desk and kinds a
  // cash window opens on, each desk's cash journal; an outlet's sale,
  // stores and transfer.
  add("a new contribution rate's bank", "dBanka", "banKluc", payroll::newRateBoxes().banka);
  const payroll::EmployeeBoxes employee = payroll::newEmployeeBoxes(" ", QDate(2013, 1, 1));
  add("a new employee's bank", "dBanka", "banKluc", employee.banka);
  add("a new employee's unit", "dDelEdinica", "ediKluc", employee.delEdinica);
  add("a new employee's unit in the pay's posting", "dPatnik", "patKluc", employee.delEdinica);
  for (const payroll::CompanyBank& b : payroll::newCompanyBoxes().banke)
    add("the company data's banks", "dBanka", "banKluc", b.kod);
  const QString assetUnit = assets::newAssetBoxes(QDate(2013, 1, 1), 1).delEdinica;
  add("a new fixed asset's unit", "dDelEdinica", "ediKluc", assetUnit);
  add("a new fixed asset's unit in the depreciation's posting", "dPatnik", "patKluc", assetUnit);
  add("a new payroll unit's municipality", "dOpstina", "opsKluc", payroll::kDefaultMunicipality);
  {
    const ResultOf<int> unitOne = payroll::unitOneMunicipality(t);
    ASSERT_TRUE(unitOne.isOk()) << unitOne.errorText().toStdString();
    add("the pay's municipality, that of unit 1", "dOpstina", "opsKluc", unitOne.value);
  }
  add("a new taxpayer's bank", "dBanka", "banKluc", othertax::kDefaultBank);
  {
    QVariantMap taxpayer;
    othertax::applySaveDefaults(taxpayer);
    add("a new taxpayer's unit", "dPatnik", "patKluc", taxpayer.value("pdObvDelEdinica"));
    add("a new or taken-over taxpayer's municipality", "dOpstina", "opsKluc", taxpayer.value("pdObvOpstina"));
  }
  add("a new taxpayer's place", "dMesta", "mesNaziv", QString::fromLatin1(othertax::kDefaultPlace));
  add("the denar lines' currency", "dDevizi", "devKluc", QString::fromLatin1(nalog::kDenar));
  add("the currency of the items carried over in a currency", "dDevizi", "devKluc", yearend::ForeignOptions{}.deviza);
  add("the cash windows' desk", "dVidBlagajna", "blvKluc", cashdesk::kDefaultDesk);
  for (cashdesk::CashSide side : {cashdesk::CashSide::Receipts, cashdesk::CashSide::Payments}) {
    add("a cash window's kind", "dVidDokBlagajna", "bldKluc", cashdesk::cashSide(side).defaultKind);
    add("a cash window's kind on desk 1", "dVidDokBlagajna", "bldKluc", cashdesk::cashSide(side).desk1Kind);
  }
  for (const QString& desk : column(t, "SELECT blvKluc FROM dVidBlagajna"))
    add("a desk's cash journal", "dVidNal", "vdnKluc", cashdesk::journalKind(desk.toInt()));
  add("an outlet's sale", "dDokum", "dokKluc", hospitality::kKindSale);
  for (int store : {hospitality::kDefaultGivingStore, hospitality::kDefaultTakingStore, hospitality::kSemiDefaultStore})
    add("an outlet the outlet windows open on", "dPatnik", "patKluc", store);

  for (const Code& c : codes) {
    SCOPED_TRACE(std::string(c.who) + ": " + c.code.toStdString());
    ASSERT_FALSE(c.code.trimmed().isEmpty());
    // As codes compare: without trailing blanks, in any letter case.
    bool found = false;
    for (const QString& k : column(t, QString("SELECT %1 FROM %2").arg(c.key, c.table)))
      found = found || value::codeKey(k) == value::codeKey(c.code);
    EXPECT_TRUE(found) << "the template's " << c.table << " lacks it";
  }
  // The accounts among them are posted on.
  for (const Code& c : codes)
    if (QLatin1String(c.table) == QLatin1String("dKplan"))
      EXPECT_EQ(column(t, "SELECT kplKnizi FROM dKplan WHERE kplKonto = ?", {c.code}), QStringList{"-1"}) << c.code.toStdString();
  // The treasury's bank, which every new rate proposes, by its name.
  EXPECT_EQ(column(t, "SELECT banIme FROM dBanka WHERE banKluc = 7"), QStringList{"NARODNA BANKA NA RM"});
  // Unit 1 of the payroll under the name the employee window gives a new
  // employee's unit, in the municipality a new unit proposes.
  EXPECT_EQ(dxtest::rows(t, "SELECT ediOpis, ediOpstina FROM dDelEdinica WHERE ediKluc = 1"),
            QStringList{QString("Direkcija|%1").arg(payroll::kDefaultMunicipality)});
}

TEST_F(TemplateTest, AnOfficesTemplateKeepsItsRowsAndGainsTheProgramsMissingOnes) {
  const qint64 accounts = count(openTemplate(), "dKplan");
  for (const char* s : {"UPDATE dKplan SET kplOpis = 'Dobavuva~i od na{ata zemja' WHERE kplKonto = '22000'",
                        "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES ('22005', "
                        "'Stari dobavuva~i', 'Stari dobavuva~i', -1)",
                        "DELETE FROM dKplan WHERE kplKonto = '99518'", "DELETE FROM dDanok WHERE danKluc = 3",
                        // Kinds as an earlier build made them, one of them since changed by the office.
                        "UPDATE dDokum SET dokOpis = 'Prenos - priem', dokVidNalog = 'PREN' WHERE dokKluc = 5",
                        "UPDATE dDokum SET dokOpis = 'Smetki', dokVidNalog = 'SMX' WHERE dokKluc = 47",
                        // The office's payroll unit 1 and municipalities of its own, the program's
                        // municipality removed.
                        "UPDATE dDelEdinica SET ediOpis = 'Uprava', ediOpstina = 120 WHERE ediKluc = 1",
                        "INSERT INTO dOpstina (opsKluc, opsNaziv, opsMesto) VALUES (120, 'Karpo{', ' ')",
                        "DELETE FROM dOpstina WHERE opsKluc = 182"})
    exec(QSqlDatabase::database("t_tpl", false), s);
  closeDatabase("t_tpl");

  // The program's next use: what the office changed stays, what it lacks comes back.
  EXPECT_EQ(count(openTemplate(), "dKplan"), accounts + 1);
  EXPECT_EQ(column(QSqlDatabase::database("t_tpl", false), "SELECT kplOpis FROM dKplan WHERE kplKonto = '22000'"),
            QStringList{"Dobavuva~i od na{ata zemja"});
  EXPECT_EQ(column(QSqlDatabase::database("t_tpl", false), "SELECT danProcent FROM dDanok WHERE danKluc = 3"),
            QStringList{"0"});
  // The kind the earlier build left as it made it takes this build's journal kind; the office's stays.
  EXPECT_EQ(dxtest::rows(QSqlDatabase::database("t_tpl", false),
                         "SELECT dokKluc, dokVidNalog FROM dDokum WHERE dokKluc IN (5, 47) ORDER BY dokKluc"),
            (QStringList{"5|UGO", "47|SMX"}));
  EXPECT_EQ(dxtest::rows(QSqlDatabase::database("t_tpl", false), "SELECT ediKluc, ediOpis, ediOpstina FROM dDelEdinica"),
            QStringList{"1|Uprava|120"});
  EXPECT_EQ(dxtest::rows(QSqlDatabase::database("t_tpl", false),
                         "SELECT opsKluc, opsNaziv FROM dOpstina ORDER BY opsKluc"),
            (QStringList{"120|Karpo{", "182|Skopje"}));
  closeDatabase("t_tpl");
  // A company filled from it takes the office's rows.
  const QString company = makeCompany(2013, "firma");
  const ResultOf<int> filled = app::fillFromTemplate(company);
  ASSERT_TRUE(filled.isOk()) << filled.message().toStdString() << filled.errorText().toStdString();
  ASSERT_TRUE(openDatabase("t_c", company).ok);
  EXPECT_EQ(column(QSqlDatabase::database("t_c", false),
                   "SELECT kplOpis FROM dKplan WHERE kplKonto IN ('22000', '22005', '99518') ORDER BY kplKonto"),
            (QStringList{"Dobavuva~i od na{ata zemja", "Stari dobavuva~i", "Osnovica za DDV pri nabavka 18% - protivstavka"}));
  EXPECT_EQ(dxtest::rows(QSqlDatabase::database("t_c", false), "SELECT ediKluc, ediOpis, ediOpstina FROM dDelEdinica"),
            QStringList{"1|Uprava|120"});
  EXPECT_EQ(column(QSqlDatabase::database("t_c", false), "SELECT opsKluc FROM dOpstina ORDER BY opsKluc"),
            (QStringList{"120", "182"}));
  closeDatabase("t_c");
}

TEST_F(TemplateTest, AnEarlierBuildsTemplateComesUpToDateWithItsKindsWithoutTrailingBlanks) {
  // As an earlier build made it: the cash desks' kinds with two trailing
  // blanks.
  {
    QSqlDatabase t = openTemplate();
    exec(t, "UPDATE dVidNal SET vdnKluc = vdnKluc || '  ' WHERE vdnKluc IN ('B3', 'BK', 'BP', 'BT')");
    ASSERT_EQ(dxtest::paddedKinds(t).size(), 4);
    const int program = schema::programVersion(schema::DbKind::Company);
    ASSERT_TRUE(schema::recordVersion(t, schema::versionStamp(schema::DbKind::Company, program - 1)).isOk());
  }
  closeDatabase("t_tpl");
  // The program's next use: each kind once, without its blanks (the
  // program's row is not added beside the padded one).
  {
    QSqlDatabase t = openTemplate();
    EXPECT_EQ(dxtest::paddedKinds(t), QStringList{});
    EXPECT_EQ(column(t, "SELECT vdnKluc FROM dVidNal WHERE vdnKluc LIKE 'B%' ORDER BY vdnKluc"),
              (QStringList{"B3", "BK", "BP", "BT"}));
  }
  closeDatabase("t_tpl");
  // A company filled from it holds them so.
  const QString company = makeCompany(2013, "firma");
  const ResultOf<int> filled = app::fillFromTemplate(company);
  ASSERT_TRUE(filled.isOk()) << filled.message().toStdString() << filled.errorText().toStdString();
  ASSERT_TRUE(openDatabase("t_c", company).ok);
  {
    QSqlDatabase c = QSqlDatabase::database("t_c", false);
    EXPECT_EQ(dxtest::paddedKinds(c), QStringList{});
    EXPECT_EQ(column(c, "SELECT vdnOpis FROM dVidNal WHERE vdnKluc = 'BP'"), QStringList{"Blagajna - dneven pazar"});
  }
  closeDatabase("t_c");
}

// An earlier build's template cut each description at 20 letters for the
// short name: a row nobody changed takes the account's own name, one an
// office changed keeps its name; no row is added.
TEST_F(TemplateTest, AnEarlierBuildsCutShortNamesBecomeTheAccountsOwn) {
  {
    QSqlDatabase t = openTemplate();
    exec(t, "UPDATE dKplan SET kplNaziv = SUBSTR(kplOpis, 1, 20)");
    exec(t, "UPDATE dKplan SET kplNaziv = 'Na{e dobavuva~i' WHERE kplKonto = '22100'");
  }
  closeDatabase("t_tpl");
  const qint64 before = [&] {
    QSqlDatabase t = openTemplate();
    return count(t, "dKplan");
  }();
  closeDatabase("t_tpl");
  QSqlDatabase t = openTemplate();
  EXPECT_EQ(count(t, "dKplan"), before);
  EXPECT_EQ(column(t, "SELECT kplNaziv FROM dKplan WHERE kplKonto IN ('22000', '22100', '99505') ORDER BY kplKonto"),
            (QStringList{"Dobavuva~i zemja", "Na{e dobavuva~i", "Protiv.osnov.DDV 5%"}));
}

TEST_F(TemplateTest, AFillingThatFailsWritesNothing) {
  const QString company = makeCompany(2013, "firma");
  ASSERT_TRUE(openDatabase("t_c", company).ok);
  {
    QSqlDatabase c = QSqlDatabase::database("t_c", false);
    dxtest::refuseWrites(c, "t_no_kinds", "INSERT", "dDokum", "1 = 1", "no kinds");
    const ResultOf<int> filled = app::fillFromTemplate(company);
    EXPECT_FALSE(filled.isOk());
    EXPECT_EQ(count(c, "dKplan"), 0);  // the chart went before the kinds, and was undone with them
    EXPECT_EQ(count(c, "dVidNal"), 0);
    dxtest::allowWrites(c, "t_no_kinds", "dDokum");
  }
  closeDatabase("t_c");
}

// ---- "nova firma" -------------------------------------------------------------------------------

class NovaFirmaTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    unregisterWindow("frmFirma");
    TemplateTest::TearDown();
  }
  app::FrmFirma* firmaWindow() {
    app::dispatch("mnuGodina");
    auto* w = findWindow<app::FrmFirma>("frmFirma");
    w->txtAktivnaGodina->setText("2013");
    w->onZapisi();
    return w;
  }
  std::unique_ptr<app::MainWindow> main;
};

TEST_F(NovaFirmaTest, OneQuestionFillsTheNewCompanyOrLeavesItEmpty) {
  app::FrmFirma* w = firmaWindow();
  msgs.clear();
  msgs.inputs.push_back(QString("nova"));
  w->onNovaFirma();
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.shown[0].text,
            QString(app::kMsgFillFromProgramTemplate).arg(screenName(yearFolder(2013) + "/_sifrarnici.db")));
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(msgs.shown[0].title, app::kTitleNovaFirma);
  // The template was made in the year folder, and the company holds its lists.
  EXPECT_TRUE(databaseExists(yearFolder(2013) + "/_sifrarnici.db"));
  ASSERT_TRUE(openDatabase("t_c", yearFolder(2013) + "/nova.db").ok);
  {
    QSqlDatabase t = openTemplate();
    QSqlDatabase c = QSqlDatabase::database("t_c", false);
    for (const char* table : {"dKplan", "dVidNal", "dDokum", "dDanok", "dPatnik", "dMesta", "dBanka", "dVidBlagajna",
                              "dVidDokBlagajna", "dOpstina", "dDelEdinica", "dDevizi"}) {
      EXPECT_GT(count(t, table), 0) << table;
      EXPECT_EQ(count(c, table), count(t, table)) << table;
    }
    // The company is still itself as partner 1, the template's partner 1 not
    // copied; the customs office its imports post to comes along.
    EXPECT_EQ(column(c, "SELECT dobKluc || '|' || dobIme1 FROM dDobkup ORDER BY dobKluc"),
              (QStringList{"1|nova", "1000|Carinarnica"}));
  }
  closeDatabase("t_c");
  EXPECT_EQ(w->chosenPath(), yearFolder(2013) + "/nova.db");

  // No: the company stays empty.
  msgs.clear();
  msgs.inputs.push_back(QString("prazna"));
  msgs.answers.push_back(MsgAnswer::No);
  w->onNovaFirma();
  EXPECT_EQ(msgs.shown.size(), 1u);
  ASSERT_TRUE(openDatabase("t_c", yearFolder(2013) + "/prazna.db").ok);
  EXPECT_EQ(count(QSqlDatabase::database("t_c", false), "dKplan"), 0);
  closeDatabase("t_c");
}

TEST_F(NovaFirmaTest, TheFirstLoginIntoTheNewCompanyOpensItsOwnData) {
  {
    ASSERT_TRUE(openDatabase("t_r", rightsDbPath()).ok);
    QStringList cols{"dozVraboten", "dozLozinka"};
    QVariantList values{"ANA", access::makeVerifier("pw", 1000)};
    for (const char* f : kRightsFields) {
      cols << f;
      values << 4;
    }
    exec(QSqlDatabase::database("t_r"),
         QString("INSERT INTO datPristap (%1) VALUES (?%2)").arg(cols.join(", "), QString(", ?").repeated(cols.size() - 1)),
         values);
    closeDatabase("t_r");
  }
  app::FrmFirma* w = firmaWindow();
  msgs.inputs.push_back(QString("nova"));
  w->onNovaFirma();
  w->txtLozinka->setText("pw");
  w->onOk();
  ASSERT_EQ(firma().PatekaFirma, yearFolder(2013) + "/nova.db") << msgs.texts().join("\n").toStdString();
  auto* p = findWindow<codelists::FrmDelPar>("frmDelPar");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->form().entry().state(), codelist::State::Browse);
  EXPECT_EQ(p->textBox("dobKluc")->text(), "1");
  EXPECT_TRUE(p->ownCompanyNote()->isVisibleTo(p));
  EXPECT_EQ(p->ownCompanyNote()->objectName(), "lblNasaFirma");
  // The company's own data typed in, its place and bank from the
  // template: saved as typed, with no box left to refuse it.
  msgs.clear();
  p->textBox("dobIme1")->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  for (const char* typed : {"Restoran Dumarix", "DOOEL", "Partizanska 12", "SKOPJE", "1000", "5", "300000000012345",
                            "4030999123456", "Ana", "02/3111222", "02/3111223", "070111222", "ana@dumarix.mk", "1",
                            "0", "0", "0", "0"}) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr) << typed;
    if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
    QTest::keyClicks(f, typed);
    QTest::keyClick(f, Qt::Key_Return);
    QApplication::processEvents();
  }
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdPisi") << msgs.texts().join(" | ").toStdString();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT dobIme1, dobMesto, dobBanka, dobZiro, dobDanBroj FROM dDobkup "
                                      "WHERE dobKluc = 1"),
            QStringList{"Restoran Dumarix|SKOPJE|5|300000000012345|4030999123456"});
  EXPECT_EQ(controlValue(p->textBox("banIme")).toString(), "KOMERCIJALNA BANKA");

  // Another partner: the line goes.
  exec(bazaFirma(), "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (2, 'Kupuva~')");
  p->form().entry().showKey(qint64(2));
  EXPECT_FALSE(p->ownCompanyNote()->isVisibleTo(p));
  p->form().entry().showKey(qint64(1));
  EXPECT_TRUE(p->ownCompanyNote()->isVisibleTo(p));

  // A later login into it is an ordinary one.
  closeWindow(p);
  w = firmaWindow();
  w->chooseFile("nova.db");
  w->txtLozinka->setText("pw");
  w->onOk();
  EXPECT_EQ(findWindow("frmDelPar"), nullptr);
}

// ---- the first postings of a company filled from the template ------------------------------------

class FirstPostingsTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    const QString company = makeCompany(2013, "firma");
    const ResultOf<int> filled = app::fillFromTemplate(company);
    ASSERT_TRUE(filled.isOk()) << filled.message().toStdString();
    openSession(company);
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels.fill(2);
    // What the user types in: a supplier, a customer, an article, a
    // warehouse and a shop.
    for (const char* s : {"INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (200, 'Dobavuva~'), (25, 'Kupuva~')",
                          "INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES ('A1', 'Artikal', 1, 1, 'kom')",
                          "INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin'), (10, 'Prodavnica')"}) {
      QSqlQuery q = exec(bazaFirma(), s);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
  }
  static QString journalKindOf(int kind) {
    return scalar(bazaFirma(), "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {kind}).toString();
  }
  static materials::MaterLine line(int kind, const QString& broj, qint64 partner) {
    materials::MaterLine l;
    l.matMagacin = 1;
    l.matVidDok = kind;
    l.matBrojDok = broj;
    l.matStavka = 1;
    l.matDatum = QDate(2013, 3, 5);
    l.matDospeva = QDate(2013, 4, 4);
    l.matPartner = partner;
    l.matVidNalog = journalKindOf(kind);
    l.matOrgDatum = l.matDatum;
    l.matOrgDokum = "F-1";
    l.matArtikal = "A1";
    l.matEdm = "kom";
    l.matGrupa = 1;
    l.matTarifa = 1;
    l.matProcent = 18;
    return l;
  }
  static qint64 journalLines(const QString& vid) {
    return scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalVid = ?", {vid}).toLongLong();
  }
  // The journal review of 2013 asked for `kind` as typed: "kind/number".
  static QStringList reviewed(const QString& kind) {
    return dxtest::reviewedKindsAndNumbers(bazaFirma(), kind, 2013);
  }
};

TEST_F(FirstPostingsTest, AReceiptAnInvoiceAShopReceiptAndACashJournalPost) {
  const RightsRow& rights = firma().DozvoliKorisnik;
  // A goods receipt, posted from its window; its lines rounded each by
  // itself leave a denar for the balancing line.
  materials::MaterLine r = line(1, "00001/13", 200);
  r.matKolicina = 10;
  r.matFaktCena = Money::fromDouble(100.35);
  r.matDanok = Money::fromDouble(18.06);
  ASSERT_TRUE(materials::addLine(bazaFirma(), rights, r, true, QDate(2013, 3, 15), "ProfilOsnoven").isOk());
  posting::ReceiptHead h{.magacin = 1, .vidDok = 1, .brojDok = "00001/13", .vidNalog = r.matVidNalog,
                         .datum = r.matDatum, .dospeva = r.matDospeva, .orgDokum = "F-1", .partner = 200,
                         .imePartner = "Dobavuva~"};
  const auto receipt = posting::postReceiptWith(bazaFirma(), rights, h, {});
  ASSERT_TRUE(receipt.isOk()) << receipt.message().toStdString() << receipt.errorText().toStdString();
  ASSERT_EQ(r.matVidNalog, "PRIEM");
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT nalKonto, nalPatnik FROM dNalog WHERE nalVid = 'PRIEM' ORDER BY nalStavka"),
            (QStringList{"22000|0", "31000|0", "13001|0", "99018|0", "99518|0", "76904|10"}));

  // An invoice out of that stock, posted from the posting window.
  materials::MaterLine i = line(41, "00001/13", 25);
  i.matKolicina = 2;
  i.matFaktCena = Money::fromDouble(100.33);
  i.matProdazna = Money::fromDouble(150.5);
  i.matDanok = Money::fromDouble(27.09);
  ASSERT_TRUE(materials::addLine(bazaFirma(), rights, i, true, QDate(2013, 3, 15), "ProfilOsnoven").isOk());
  posting::PostingContext ctx;
  ctx.magacin = 1;
  ctx.vidDok = 41;
  ctx.VidNalog = journalKindOf(41);
  ctx.DatumOd = QDate(2013, 1, 1);
  ctx.DatumDo = QDate(2013, 12, 31);
  const auto invoice = posting::postListed(bazaFirma(), rights, ctx, {{"00001/13", {}}});
  ASSERT_TRUE(invoice.isOk()) << invoice.message().toStdString() << invoice.errorText().toStdString();
  EXPECT_EQ(invoice.value.posted, 1) << invoice.value.notes.join("\n").toStdString();

  // A shop receipt at retail prices, posted from its window.
  retail::ShopHead s{.magacin = 10, .vidDok = 21, .brojDok = "0001/21", .vidNalog = journalKindOf(21),
                     .datum = QDate(2013, 3, 6), .dospeva = QDate(2013, 4, 5), .orgDokum = "F-2", .partner = 200,
                     .imePartner = "Dobavuva~"};
  retail::ShopLineInput in{.orgDatum = s.datum, .artikal = "A1", .edm = "kom", .grupa = 1, .kolicina = 4,
                           .faktCena = Money::fromDouble(100), .ddv = Money::fromDouble(18),
                           .prodazna = Money::fromDouble(177), .tarifa = 1, .procent = 18};
  const auto shopLine = retail::addShopLine(bazaFirma(), rights, retail::shopRow(s, 1, in), true, s.vidNalog);
  ASSERT_TRUE(shopLine.isOk()) << shopLine.message().toStdString() << shopLine.errorText().toStdString();
  const auto shop = retail::postShopDocument(bazaFirma(), rights, s, false);
  ASSERT_TRUE(shop.isOk()) << shop.message().toStdString() << shop.errorText().toStdString();

  // A cash receipt and a payment of the petty cash, and their journal.
  using namespace cashdesk;
  const int level = 2;
  CashDocument in1{.desk = 2, .kind = 2, .broj = "00001/KP", .dnevnik = 3, .datum = QDate(2013, 3, 7),
                   .partner = 1, .opis = "Podigawe", .denari = Money::fromDouble(5000)};
  in1.konto = scalar(bazaFirma(), "SELECT bldKonto FROM dVidDokBlagajna WHERE bldKluc = 2").toString();
  ASSERT_TRUE(reportResult(saveCashDocument(bazaFirma(), cashSide(CashSide::Receipts), in1, level)));
  CashDocument out1{.desk = 2, .kind = 66, .broj = "00001/KI", .dnevnik = 3, .datum = QDate(2013, 3, 8),
                    .partner = 200, .osnov = "Kancelariski materijal", .denari = Money::fromDouble(1180),
                    .zatvVid = 18};
  out1.konto = scalar(bazaFirma(), "SELECT bldKonto FROM dVidDokBlagajna WHERE bldKluc = 66").toString();
  ASSERT_TRUE(reportResult(saveCashDocument(bazaFirma(), cashSide(CashSide::Payments), out1, level)));
  finance::Access cash{rights, "dozBlagajna"};
  const auto journal =
      postCashJournal(bazaFirma(), cash, PostingInput{.desk = 2, .dnevnik = 3, .datum = QDate(2013, 3, 8)}, 2013);
  ASSERT_TRUE(journal.isOk()) << journal.message().toStdString() << journal.errorText().toStdString();

  EXPECT_GT(journalLines(journalKindOf(1)), 0);
  EXPECT_GT(journalLines(journalKindOf(41)), 0);
  EXPECT_GT(journalLines(journalKindOf(21)), 0);
  // The cash journal is found by its kind, typed as stored or with the
  // blanks of the box; no kind of any posting has a trailing blank.
  EXPECT_EQ(reviewed("BT"), QStringList{"BT/3"});
  EXPECT_EQ(reviewed("BT   "), QStringList{"BT/3"});
  EXPECT_EQ(dxtest::paddedKinds(bazaFirma()), QStringList{});
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

// The codes of the company's cash documents and journal that no list of it
// holds: each as "table.column code" (codes compared as codes compare).
QStringList codesWithoutRow() {
  struct Ref {
    const char* table;
    const char* column;
    const char* list;
    const char* key;
  };
  const Ref refs[] = {{"dBlagajna", "blaVidBlagajna", "dVidBlagajna", "blvKluc"},
                      {"dBlagajna", "blaVidDokument", "dVidDokBlagajna", "bldKluc"},
                      {"dBlagajna", "blaKonto", "dKplan", "kplKonto"},
                      {"dBlagajna", "blaPatnik", "dPatnik", "patKluc"},
                      {"dBlagajna", "blaPartner", "dDobkup", "dobKluc"},
                      {"dNalog", "nalVid", "dVidNal", "vdnKluc"},
                      {"dNalog", "nalKonto", "dKplan", "kplKonto"},
                      {"dNalog", "nalPatnik", "dPatnik", "patKluc"},
                      {"dNalog", "nalPartner", "dDobkup", "dobKluc"}};
  QStringList out;
  for (const Ref& r : refs) {
    QSet<QString> keys;
    QSqlQuery k = exec(bazaFirma(), QString("SELECT %1 FROM %2").arg(r.key, r.list));
    while (k.next()) keys << value::codeKey(k.value(0).toString());
    QSqlQuery q = exec(bazaFirma(), QString("SELECT DISTINCT %1 FROM %2").arg(r.column, r.table));
    while (q.next())
      if (!keys.contains(value::codeKey(q.value(0).toString())))
        out << QString("%1.%2 '%3'").arg(r.table, r.column, q.value(0).toString());
  }
  return out;
}

// A client's cash book in the exchange folder, as its bookkeeper keeps it:
// receipts at 18 %, 5 % and without VAT, a payment with VAT of business
// unit 3; the sheet "Promet" as a turnover book, the sheet "Troskovi" with
// the kinds of the expense book typed into column L.
QString writeCashBook() {
  const QString folder = mapLegacyPath("J:\\Prenos");
  EXPECT_TRUE(QDir().mkpath(folder));
  const QString path = folder + "/PROMETNA BLAGAJNA GOTOVINA.xlsx";
  struct Row {
    const char* kind;
    int number;
    const char* basis;
    int unit;
    double amount;
    const char* h;
    const char* i;
    int l;
  };
  const Row rows[] = {{"KP", 1, "Dneven pazar 18%", 1, 11800, "1", "", 11},
                      {"KP", 2, "Dneven pazar 5%", 1, 1050, "2", "", 12},
                      {"KP", 3, "Dneven pazar bez DDV", 3, 500, "3", "", 2},
                      {"KI", 4, "Kancelariski materijal", 3, 118, "1", "1", 66}};
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  const auto sheet = [&](const char* name, bool kinds) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, name);
    worksheet_write_string(ws, 0, 0, "VID", nullptr);
    int r = 1;
    for (const Row& row : rows) {
      worksheet_write_string(ws, r, 0, row.kind, nullptr);
      worksheet_write_number(ws, r, 1, row.number, nullptr);
      worksheet_write_string(ws, r, 2, "15.03.2013", nullptr);
      worksheet_write_string(ws, r, 3, row.basis, nullptr);
      worksheet_write_number(ws, r, 4, row.unit, nullptr);
      worksheet_write_number(ws, r, row.kind[1] == 'P' ? 5 : 6, row.amount, nullptr);
      worksheet_write_string(ws, r, 7, row.h, nullptr);
      if (*row.i) worksheet_write_string(ws, r, 8, row.i, nullptr);
      if (kinds) worksheet_write_number(ws, r, 11, row.l, nullptr);
      ++r;
    }
    worksheet_write_string(ws, r, 0, "Vkupno", nullptr);
  };
  sheet("Promet", false);
  sheet("Troskovi", true);
  EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
  return path;
}

TEST_F(FirstPostingsTest, AClientsCashBooksTakenOverPostInTheTemplatesCodes) {
  const QString path = writeCashBook();
  const ResultOf<std::shared_ptr<const workbook::SheetBook>> book = workbook::SheetBook::open(path);
  ASSERT_TRUE(book) << book.message().toStdString();
  const std::shared_ptr<const workbook::Cells> turnover = book.value->sheet("Promet");
  const std::shared_ptr<const workbook::Cells> expenses = book.value->sheet("Troskovi");
  ASSERT_TRUE(turnover && expenses);
  const transfer::ImportContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = {}};
  const QDate datum(2013, 3, 31);
  // The turnover sheet taken over as the cash book and as the card book, the
  // other as the expense book, each into its desk under its next diary, and
  // each diary posted as its journal.
  for (int desk : {transfer::kDeskCash, transfer::kDeskCards, transfer::kDeskExpenses}) {
    SCOPED_TRACE(desk);
    const ResultOf<transfer::DiaryStart> diary = transfer::findDiary(bazaFirma(), desk, datum);
    ASSERT_TRUE(diary) << diary.message().toStdString();
    const ResultOf<transfer::SectionReport> taken =
        desk == transfer::kDeskExpenses ? transfer::importExpenses(cx, *expenses, diary.value.dnevnik)
                                        : transfer::importTurnover(cx, *turnover, desk, diary.value.dnevnik);
    ASSERT_TRUE(taken) << taken.message().toStdString() << taken.errorText().toStdString();
    EXPECT_EQ(taken.value.written, 4);
    EXPECT_TRUE(taken.value.failures.empty()) << transfer::failureLines(taken.value.failures).join("\n").toStdString();
    EXPECT_TRUE(taken.value.createdKinds.empty());
    const ResultOf<finance::Posted> posted =
        transfer::postDiary(bazaFirma(), firma().DozvoliKorisnik, desk, diary.value.dnevnik, datum);
    ASSERT_TRUE(posted) << posted.message().toStdString() << posted.errorText().toStdString();
    EXPECT_GT(posted.value.lines, 0);
    EXPECT_EQ(posted.value.dolzi, posted.value.pobaruva);
    EXPECT_EQ(posted.value.vid, transfer::diaryJournalKind(desk));
  }
  // The takings by tariff, in cash and by card, on the template's accounts.
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT blaVidBlagajna, blaKonto FROM dBlagajna WHERE blaVidBlagajna <> 2 "
                                      "ORDER BY blaVidBlagajna, blaKonto"),
            (QStringList{"1|740001", "1|740011", "1|740021", "3|740002", "3|740012", "3|740022"}));
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(DISTINCT nalVid) FROM dNalog").toInt(), 3);
  // Each diary's journal is found by its desk's kind.
  EXPECT_EQ(reviewed("BP"), QStringList{"BP/1"});
  EXPECT_EQ(reviewed("BK"), QStringList{"BK/1"});
  EXPECT_EQ(reviewed("BT"), QStringList{"BT/1"});
  EXPECT_EQ(dxtest::paddedKinds(bazaFirma()), QStringList{});
  // Every code the take-over and its postings wrote has its row.
  EXPECT_EQ(codesWithoutRow(), QStringList());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

TEST_F(FirstPostingsTest, ANewEmployeeAndANewUnitNameTheTemplatesUnitAndMunicipality) {
  payroll::registerPayrollWindows();
  // The new employee's unit 1, by its name.
  auto* k = showWindow<payroll::FrmKadrova>("frmKadrova");
  ASSERT_NE(k, nullptr);
  dxtest::settle();
  EXPECT_EQ(controlValue(k->findChild<QLineEdit*>("txtDelEdinica")).toString(), "1");
  EXPECT_EQ(controlValue(k->findChild<QLabel*>("lblImeDelEdinica")).toString(), "Direkcija");
  k->close();
  dxtest::settle();

  // A new unit's municipality, by its name; Enter on it passes on to the
  // save without a list, and the unit saves in it.
  auto* u = showWindow<codelist::EntryWindow>("frmDelEdinici");
  ASSERT_NE(u, nullptr);
  u->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(u));
  dxtest::settle();
  EXPECT_EQ(controlValue(u->textBox("ediKluc")).toString(), "2");
  ASSERT_EQ(controlValue(u->textBox("ediOpstina")).toString(), QString::number(payroll::kDefaultMunicipality));
  EXPECT_EQ(controlValue(u->textBox("lblImeOpstina")).toString(), "Skopje");
  u->textBox("ediOpis")->setFocus(Qt::OtherFocusReason);
  dxtest::settle();
  dxtest::typeEnter("Magacin");
  ASSERT_EQ(dxtest::focusName(), "txtMesto");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(findWindow("frmOpstina1"), nullptr);
  EXPECT_EQ(controlValue(u->textBox("lblImeOpstina")).toString(), "Skopje");
  ASSERT_EQ(dxtest::focusName(), "cmdPisi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT ediKluc, ediOpis, ediOpstina FROM dDelEdinica ORDER BY ediKluc"),
            (QStringList{"1|Direkcija|182", "2|Magacin|182"}));
  u->close();
  dxtest::settle();
}

TEST_F(FirstPostingsTest, ANewContributionRateProposesABankTheCompanyHas) {
  payroll::registerPayrollWindows();
  // What the user types in first: a municipality and a contribution.
  exec(bazaFirma(), "INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Centar')");
  exec(bazaFirma(), "INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'Penzisko')");
  auto* w = showWindow<payroll::FrmPridOpstina>(payroll::FrmPridOpstina::kName);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  dxtest::settle();
  ASSERT_EQ(dxtest::focusName(), "txtOpstina");
  // Through the new row with Enter, the payee and its bank as proposed.
  for (const char* typed : {"101", "1", "18"}) dxtest::typeEnter(typed);
  ASSERT_EQ(dxtest::focusName(), "txtNazivPrimac");
  dxtest::typeEnter(payroll::kRateDefaultPayee);
  ASSERT_EQ(dxtest::focusName(), "txtBanka");
  EXPECT_EQ(w->box("txtBanka")->value(), "7");
  dxtest::typeEnter("7");
  EXPECT_EQ(dxtest::focusName(), "txtZiroSka");
  EXPECT_EQ(controlValue(w->findChild<QLabel*>("lblImeBanka")).toString(), "NARODNA BANKA NA RM");
  EXPECT_EQ(findWindow("frmBanka1"), nullptr);
  while (dxtest::focusName() != "cmdSnimi" && dxtest::focusName().startsWith("txt")) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    dxtest::settle();
  }
  ASSERT_EQ(dxtest::focusName(), "cmdSnimi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT o.oprBanka, b.banIme FROM dOpstinPrid o JOIN dBanka b ON "
                                      "b.banKluc = o.oprBanka WHERE o.oprOpstina = 101"),
            QStringList{"7|NARODNA BANKA NA RM"});
  w->close();
  dxtest::settle();
}

}  // namespace company_template_test
