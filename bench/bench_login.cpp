// Login with 100 users in the rights table: a wrong password is checked
// against every row's verifier, which is the slowest case.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "access/core/password.h"
#include "bench_root.h"
#include "app/core/login.h"
#include "common/core/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/schema.h"
#include "common/core/session.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root;
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  const QString company = root.company();
  dx::openDatabase("b", dx::rightsDbPath());
  {
    QSqlDatabase db = QSqlDatabase::database("b");
    dx::Transaction tx(db);
    for (int i = 0; i < 100; ++i)
      dx::exec(db, "INSERT INTO datPristap (dozVraboten, dozLozinka) VALUES (?, ?)",
               {QString("KORISNIK%1").arg(i), dx::access::makeVerifier(QString("lozinka%1").arg(i))});
    tx.commit();
  }
  dx::closeDatabase("b");
  QTextStream out(stdout);
  for (const auto& [label, pw] : {std::pair{"last user", QString("lozinka99")}, std::pair{"wrong password", QString("x")}}) {
    QElapsedTimer t;
    t.start();
    const auto r = dx::app::login(company, pw);
    out << label << ": " << t.elapsed() << " ms (" << (r == dx::app::LoginResult::Ok ? "logged in" : "refused")
        << ")\n";
  }
  dx::app::closeSession();
  return 0;
}
