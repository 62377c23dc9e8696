#include "common/core/db/write_note.h"

#include <QMutex>
#include <QRegularExpression>
#include <atomic>

namespace dx::writenote {

namespace {

std::atomic<bool> noting{false};
// Each thread's framed writes: a frame of one thread frames no other's.
thread_local int framed = 0;
QMutex notesLock;
std::vector<Written>& notes() {
  static std::vector<Written> n;
  return n;
}

}  // namespace

Framed::Framed() { ++framed; }
Framed::~Framed() { --framed; }

Noting::Noting() {
  QMutexLocker l(&notesLock);
  notes().clear();
  noting = true;
}

Noting::~Noting() {
  QMutexLocker l(&notesLock);
  noting = false;
  notes().clear();
}

std::vector<Written> Noting::outside(const QSqlDatabase& db) const {
  QMutexLocker l(&notesLock);
  std::vector<Written> out;
  for (const Written& w : notes())
    if (w.driver == db.driver()) out.push_back(w);
  return out;
}

bool writes(const QString& sql) {
  // The first word, after blanks and comments.
  static const QRegularExpression lead(QStringLiteral(R"(^(?:\s+|--[^\n]*\n|/\*.*?\*/)*([A-Za-z]+))"),
                                       QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = lead.match(sql);
  if (!m.hasMatch()) return false;
  const QString word = m.captured(1).toUpper();
  if (word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "REPLACE" || word == "MERGE") return true;
  if (word != "WITH") return false;
  static const QRegularExpression inner(QStringLiteral(R"(\b(INSERT|UPDATE|DELETE)\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
  return inner.match(sql).hasMatch();
}

void note(const QSqlDriver* driver, const QString& sql) {
  if (!noting.load(std::memory_order_relaxed) || framed > 0) return;
  if (!writes(sql)) return;
  QMutexLocker l(&notesLock);
  if (noting) notes().push_back({driver, sql.simplified()});
}

}  // namespace dx::writenote
