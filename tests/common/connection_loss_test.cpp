// A session's server connection that the server ended (a restart, or the
// administrator ending the session): the next statement outside a
// transaction opens it anew and runs on it, as the same opening for the data
// read before; a transaction that loses it writes nothing and says so in
// Macedonian; a list read on it reads on or reports, never shows nothing.
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

#include "common/core/codelist/list_model.h"
#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/flight.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/server.h"
#include "common/core/paths.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "common/core/db/transaction.h"
#include "outage.h"
#include "testenv.h"

namespace connection_loss_test {

using dx::DbErrorKind;

class ConnectionLossTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    if (!dxtest::onServer()) GTEST_SKIP() << "files are never opened anew";
    DxTest::SetUp();
    openSession(makeCompany(2013, "vrska"));
  }
  void TearDown() override {
    if (!dxtest::onServer()) return;
    dx::closeDatabase("cl_other");
    DxTest::TearDown();
  }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static QVariantList account(const QString& konto) { return {konto, "opis " + konto}; }
  static constexpr const char* kInsert = "INSERT INTO dKplan (kplKonto, kplOpis) VALUES (?, ?)";
  // The accounts as another station sees them: committed rows only.
  QStringList committed() {
    if (!QSqlDatabase::contains("cl_other")) EXPECT_TRUE(dx::openDatabase("cl_other", dx::firma().PatekaFirma).ok);
    return dxtest::rows(QSqlDatabase::database("cl_other", false), "SELECT kplKonto FROM dKplan ORDER BY kplKonto");
  }
  // Ends the session's connection and refuses new connections to its
  // database while `refused` holds, as a server that is down would.
  void refuseConnections(bool refused) {
    QSqlDatabase admin = dx::server::addConnection("cl_admin", "postgres", dxtest::serverSetting({}));
    ASSERT_TRUE(admin.open());
    QSqlQuery q(admin);
    EXPECT_TRUE(q.exec(QString("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS %2")
                           .arg(db().databaseName(), refused ? "false" : "true")))
        << q.lastError().text().toStdString();
    q = QSqlQuery();
    admin = QSqlDatabase();
    QSqlDatabase::removeDatabase("cl_admin");
  }
};

TEST_F(ConnectionLossTest, EveryStatementHelperRunsOnTheConnectionOpenedAnew) {
  using Helper = std::function<bool(const QString& konto)>;
  const std::pair<const char*, Helper> helpers[] = {
      {"exec", [](const QString& k) { return !dx::exec(db(), kInsert, account(k)).lastError().isValid(); }},
      {"execInto",
       [](const QString& k) {
         QSqlQuery q(db());
         return dx::execInto(q, kInsert, account(k));
       }},
      {"run", [](const QString& k) {
         QSqlQuery q(db());
         return dx::run(q, kInsert, account(k)).isOk();
       }},
      {"inTransaction",
       [](const QString& k) {
         return dx::inTransaction(db(), dx::TxMode::Immediate, [&] {
                  QSqlQuery q(db());
                  return dx::run(q, kInsert, account(k));
                }).isOk();
       }},
      {"a code-list write and read",
       [](const QString& k) {
         dx::codelist::TableRows rows;
         if (!rows.open(db(), "dKplan", dx::codelist::KeyOrder("kplKonto"))) return false;
         dx::DbError e;
         dx::codelist::Row stored;
         return rows.insert({{"kplKonto", k}, {"kplOpis", "opis " + k}}, &stored, &e) &&
                rows.findFirst("kplKonto", k).has_value();
       }},
      {"a flight and the rows read after it, as a document's lines",
       [](const QString& k) {
         dx::Flight f(db());
         const int ins = f.add(kInsert, account(k));
         dx::RowReader rows(f, "SELECT kplKonto FROM dKplan WHERE kplKonto >= ? ORDER BY kplKonto", {k},
                            dx::RowReader::Statement::KeptWithPlan);
         QStringList read;
         while (rows.next()) read << rows.value(0).toString();
         return !rows.error().isValid() && f.answer(ins).affected == 1 && read == QStringList{k};
       }},
      {"a statement without values (scalar)",
       [](const QString& k) {
         return dx::exec(db(), QString("INSERT INTO dKplan (kplKonto) VALUES ('%1')").arg(k)).isActive() &&
                dx::scalar(db(), "SELECT COUNT(*) FROM dKplan WHERE kplKonto = ?", {k}).toInt() == 1;
       }},
  };
  const dx::ReadStamp readBefore(db());
  const quint64 generation = dx::connectionGeneration(dx::kBazaFirma);
  QStringList expected;
  int n = 0;
  for (const auto& [what, helper] : helpers) {
    SCOPED_TRACE(what);
    const quint64 opening = dx::connectionOpening(dx::kBazaFirma);
    dxtest::endServerSession(db());
    const QString konto = QString("10%1").arg(++n);
    EXPECT_TRUE(helper(konto));
    expected << konto;
    EXPECT_NE(dx::connectionOpening(dx::kBazaFirma), opening);
    EXPECT_FALSE(dx::connectionLost(db()));
    EXPECT_EQ(dx::Transaction::depth(dx::kBazaFirma), 0);
  }
  EXPECT_EQ(committed(), expected);
  // The same database of the same session: data read before may be written.
  EXPECT_TRUE(readBefore.isCurrent());
  EXPECT_EQ(dx::connectionGeneration(dx::kBazaFirma), generation);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ConnectionLossTest, ATransactionThatLosesItsConnectionWritesNothingAndSaysSo) {
  ASSERT_TRUE(dx::exec(db(), kInsert, account("100")).isActive());
  std::vector<DbErrorKind> kinds;
  const dx::Result r = dx::inTransaction(db(), dx::TxMode::Immediate, [&] {
    EXPECT_TRUE(dx::exec(db(), kInsert, account("200")).isActive());
    dxtest::endServerSession(db());
    // Each later statement fails, none runs outside the transaction, and a
    // body that goes on regardless reaches a commit that fails.
    kinds.push_back(dx::dbErrorKind(dx::exec(db(), kInsert, account("300")).lastError()));
    kinds.push_back(dx::dbErrorKind(dx::exec(db(), kInsert, account("400")).lastError()));
    dx::Transaction inner(db());
    EXPECT_FALSE(inner.ok());
    kinds.push_back(dx::dbErrorKind(inner.error()));
    return dx::Result::ok();
  });
  EXPECT_EQ(kinds, std::vector<DbErrorKind>(3, DbErrorKind::ConnectionLost));
  ASSERT_TRUE(r.isDbError());
  ASSERT_EQ(r.errors().size(), 1u);
  EXPECT_EQ(r.errors().front().kind, DbErrorKind::ConnectionLost);
  EXPECT_TRUE(r.errorText().startsWith(dx::connectionLostHead())) << r.errorText().toStdString();
  EXPECT_EQ(dx::Transaction::depth(dx::kBazaFirma), 0);
  EXPECT_EQ(committed(), QStringList{"100"});

  EXPECT_FALSE(dx::reportResult(r));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, dx::kTitleGreskaZapisuvanje);
  EXPECT_TRUE(msgs.shown[0].text.contains(dx::connectionLostHead())) << msgs.shown[0].text.toStdString();

  // The next save opens the connection anew.
  EXPECT_TRUE(dx::inTransaction(db(), dx::TxMode::Immediate, [&] {
                QSqlQuery q(db());
                return dx::run(q, kInsert, account("500"));
              }).isOk());
  EXPECT_EQ(committed(), (QStringList{"100", "500"}));
}

TEST_F(ConnectionLossTest, StatementsPreparedOnTheOldConnectionDoNotSpoilATransactionOnTheNewOne) {
  ASSERT_TRUE(dx::exec(db(), kInsert, account("100")).isActive());
  dx::codelist::TableRows rows;
  ASSERT_TRUE(rows.open(db(), "dKplan", dx::codelist::KeyOrder("kplKonto")));
  ASSERT_TRUE(rows.findFirst("kplKonto", "100").has_value());  // a statement kept prepared
  dxtest::endServerSession(db());
  // The transaction begins on the new connection; the kept statement of the
  // old one is let go before, not inside it (where its drop would fail and
  // end the transaction).
  const dx::Result r = dx::inTransaction(db(), dx::TxMode::Immediate, [&] {
    if (!rows.findFirst("kplKonto", "100")) return dx::Result::dbError(rows.lastError());
    QSqlQuery q(db());
    return dx::run(q, kInsert, account("200"));
  });
  EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(committed(), (QStringList{"100", "200"}));
}

TEST_F(ConnectionLossTest, AListReadsOnTheConnectionOpenedAnewOrFailsWithTheLoss) {
  for (int i = 0; i < 450; ++i) ASSERT_TRUE(dx::exec(db(), kInsert, account(QString::number(10000 + i))).isActive());
  dx::codelist::ListModel model("dKplan", {{"konto", "kplKonto"}, {"opis", "kplOpis"}});
  const dx::codelist::ListQuery all{"dKplan", {}, {}, "kplKonto"};
  QSqlError e;
  ASSERT_TRUE(model.load(db(), all, &e)) << e.text().toStdString();

  // Opened anew: the list reads on, past its first page, and opens again.
  dxtest::endServerSession(db());
  EXPECT_EQ(model.data(model.index(400, 0)).toString(), "10400");
  dxtest::endServerSession(db());
  ASSERT_TRUE(model.load(db(), all, &e)) << e.text().toStdString();
  EXPECT_EQ(model.rowCount(), 450);

  // A server that does not take the connection again: the list fails with
  // the loss, never opens empty; once it does, the list reads again.
  refuseConnections(true);
  dxtest::endServerSession(db());
  EXPECT_FALSE(model.load(db(), all, &e));
  EXPECT_EQ(dx::dbErrorKind(e), DbErrorKind::ConnectionLost);
  EXPECT_TRUE(dx::dbErrorText(e).startsWith(dx::connectionLostHead()));
  refuseConnections(false);
  ASSERT_TRUE(model.load(db(), all, &e)) << e.text().toStdString();
  EXPECT_EQ(model.find("kplKonto", "10449"), 449);
  EXPECT_TRUE(msgs.shown.empty());
}

// The server stopped: a read, a write and an opening each tell it in the one
// Macedonian voice (which server, what to check), the server's own text only
// on a details line; reads and writes under the title of their operation.
TEST_F(ConnectionLossTest, ReadWriteAndOpenTellAStoppedServerInOneVoice) {
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  const QString down = QString(dx::server::kMsgServerDown).arg(dx::server::where());
  const QString lost = dx::connectionLostHead() + "\n" + down;
  // Every line after the Macedonian text is a details line.
  auto onlyDetailsAfter = [](const QString& text, const QString& head) {
    EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
    for (const QString& line : text.mid(head.size()).split('\n', Qt::SkipEmptyParts))
      EXPECT_TRUE(line.trimmed().startsWith(dx::kDbTextDetails)) << text.toStdString();
  };
  dx::codelist::ListModel model("dKplan", {{"konto", "kplKonto"}});
  outage.stop();
  QSqlError e;
  EXPECT_FALSE(model.load(db(), {"dKplan", {}, {}, "kplKonto"}, &e));
  onlyDetailsAfter(dx::dbErrorText(e), lost);

  const dx::Result w = dx::inTransaction(db(), dx::TxMode::Immediate, [&] {
    QSqlQuery q(db());
    return dx::run(q, kInsert, account("100"));
  });
  EXPECT_FALSE(dx::reportResult(w));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, dx::kTitleGreskaZapisuvanje);
  onlyDetailsAfter(msgs.shown[0].text.trimmed(), dx::kLabelGreskaBroj + QString("8006 - ") + lost);

  const dx::DbOpenResult opened = dx::openDatabase("cl_other", dx::firma().PatekaFirma);
  EXPECT_FALSE(opened.ok);
  EXPECT_EQ(opened.error, down);
  outage.start();
  EXPECT_TRUE(committed().isEmpty());
}

// Every session of the program names the program and the workstation, for
// the administrator's list of who is connected.
TEST_F(ConnectionLossTest, SessionsCarryTheProgramAndTheWorkstation) {
  EXPECT_TRUE(dx::server::applicationName().startsWith("Dumarix@"));
  EXPECT_EQ(dx::scalar(db(), "SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()").toString(),
            dx::server::applicationName());
}

// A page of a list that cannot be read (here its table renamed meanwhile by
// another station) is reported once, after the grid's painting, and not
// read again until the list is loaded anew; its rows are not shown as rows
// with nothing in them without a word.
class ListReadFailureTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "lista"));
    ASSERT_TRUE(dx::openDatabase("lr_other", dx::firma().PatekaFirma).ok);
  }
  void TearDown() override {
    dx::closeDatabase("lr_other");
    DxTest::TearDown();
  }
  static void rename(const char* from, const char* to) {
    const QSqlQuery q =
        dx::exec(QSqlDatabase::database("lr_other", false), QString("ALTER TABLE %1 RENAME TO %2").arg(from, to));
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
};

TEST_F(ListReadFailureTest, AFailedPageReadIsReportedOnce) {
  for (int i = 0; i < 450; ++i)
    ASSERT_TRUE(dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto) VALUES (?)", {10000 + i}).isActive());
  dx::codelist::ListModel model("dKplan", {{"konto", "kplKonto"}});
  const dx::codelist::ListQuery all{"dKplan", {}, {}, "kplKonto"};
  QSqlError e;
  ASSERT_TRUE(model.load(dx::bazaFirma(), all, &e)) << e.text().toStdString();
  ASSERT_EQ(model.rowCount(), 450);

  rename("dKplan", "dKplan_drugo");
  for (int row : {300, 301, 449}) EXPECT_EQ(model.data(model.index(row, 0)).toString(), QString());
  EXPECT_EQ(model.find("kplKonto", "10449"), -1);
  EXPECT_TRUE(msgs.shown.empty());  // not from inside the grid's painting
  QCoreApplication::processEvents();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, dx::kTitleGreskaCitanje);
  EXPECT_TRUE(msgs.shown[0].text.startsWith(dx::kLabelGreskaBroj)) << msgs.shown[0].text.toStdString();

  // Loaded anew once the table is back: its rows are read again.
  rename("dKplan_drugo", "dKplan");
  ASSERT_TRUE(model.load(dx::bazaFirma(), all, &e)) << e.text().toStdString();
  EXPECT_EQ(model.data(model.index(300, 0)).toString(), "10300");
  QCoreApplication::processEvents();
  EXPECT_EQ(msgs.shown.size(), 1u);
}

}  // namespace connection_loss_test
