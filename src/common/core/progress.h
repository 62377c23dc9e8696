#pragma once
// Long work tells how far it has come and learns whether the user asked it
// to stop.  The work names each of its steps and the count of the step's
// units, then reports the units done; a report answers false once the user
// has asked to stop.  Work of one transaction then stops before its commit,
// leaving nothing written (stoppedNothingWritten()); work of many
// transactions stops between two of them and says how far it came
// (stoppedAfterText()).
//
//   Result post(const QSqlDatabase& db, const std::vector<Doc>& docs, Progress& progress = noProgress()) {
//     progress.begin("Kontiranje na dokumentite", qint64(docs.size()));
//     for (std::size_t i = 0; i < docs.size(); ++i) {
//       if (!progress.at(qint64(i))) return ... stoppedAfterText(i, docs.size()) ...;
//       ... one document in a transaction of its own ...
//     }
//     progress.at(qint64(docs.size()));
//   }
//
// The windows show it through ProgressDialog (common/ui/progress_dialog.h):
// a bar, the step's name and a "prekini" button.
#include <QString>
#include <QtGlobal>

#include "common/core/result.h"

namespace dx {

class Progress {
 public:
  virtual ~Progress() = default;
  // A step of the work begins: its name as the user reads it and the count
  // of its units (0 when not known).
  virtual void begin(const QString& step, qint64 total) = 0;
  // `done` units of the step are through.  False once the user has asked the
  // work to stop (and on every later call).
  virtual bool at(qint64 done) = 0;
  // Whether the user has asked the work to stop.
  virtual bool stopAsked() const = 0;
};

// Tells nobody and never stops: the default of work run without a window.
Progress& noProgress();

// Why a one-transaction job wrote nothing: the user stopped it.
enum class Stopped { ByUser = 9001 };  // apart from the codes of other refusals

inline constexpr const char* kMsgStoppedNothingWritten = "Rabotata e prekinata. Nisto ne e zapisano.";
inline constexpr const char* kMsgStoppedAfter = "Rabotata e prekinata po %1 od %2. Zavrsenoto do togas ostanuva.";

// The refusal a one-transaction job returns when stopped (its transaction
// then rolls back): the message above, because Stopped::ByUser.
Result stoppedNothingWritten();
// What a job of many transactions says when stopped after `done` of `total`.
QString stoppedAfterText(qint64 done, qint64 total);

}  // namespace dx
