// Login with 100 users in the rights table: a wrong password is checked
// against every row's verifier, which is the slowest case.  With a server
// named, the same logins on the server within 2x of the files.
//   bench_login [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <tuple>
#include <vector>

#include "access/core/password.h"
#include "app/core/login.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"

namespace {

constexpr int kUsers = 100;
constexpr int kRuns = 7;
constexpr double kServerRatio = 2;
constexpr int kSettleMs = 100;

bool run(const dxbench::EngineRun& r) {
  QTextStream& out = r.out;
  dx::ScopedRecordingMessages msgs;
  const QString company = r.root.company();
  if (!dx::openDatabase("b", dx::rightsDbPath()).ok) return false;
  const bool filled =
      dxbench::insertRows(QSqlDatabase::database("b"), "datPristap", {"dozVraboten", "dozLozinka"}, kUsers, [](int i) {
        return QVariantList{QString("KORISNIK%1").arg(i), dx::access::makeVerifier(QString("lozinka%1").arg(i))};
      });
  dx::closeDatabase("b");
  if (!filled) return false;
  out << "users: " << kUsers << " (median of " << kRuns << " logins)\n";
  for (const auto& [label, pw, expected] :
       {std::tuple{"last user", QString("lozinka99"), dx::app::LoginResult::Ok},
        std::tuple{"wrong password", QString("x"), dx::app::LoginResult::WrongPassword}}) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
      // Each login comes to a station with no session open, as after the
      // program starts: the last one's connections are closed, and the
      // server has ended their processes, before the clock starts.
      dx::app::closeSession();
      QThread::msleep(kSettleMs);
      QElapsedTimer t;
      t.start();
      const auto r = dx::app::login(company, pw);
      ms.push_back(t.nsecsElapsed() / 1e6);
      if (r != expected) {
        out << label << ": unexpected login result " << static_cast<int>(r) << " " << msgs.lastText() << "\n";
        return false;
      }
    }
    const double middle = dxbench::median(ms);
    out << label << ": " << QString::number(middle, 'f', 1) << " ms ("
        << (expected == dx::app::LoginResult::Ok ? "logged in" : "refused") << ")\n";
    r.figures.emplace_back(label, middle);
  }
  dx::app::closeSession();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, kServerRatio, run); }
