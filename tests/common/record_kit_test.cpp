// The state table of a window and the record navigator.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/navigator.h"
#include "common/core/window_states.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"

namespace record_kit_test {

using namespace dx;

// ---------------------------------------------------------------- states

// A journal-like window: an open journal or not (layer 0), a line being
// entered or not (layer 1).
enum { Closed, Open, Browse, Entering };

void defineJournalLike(WindowStates& s, const bool* mayDelete) {
  s.define(Closed, {.enable = {"txtVid"}, .disable = {"txtKonto", "cmdZapisi", "cmdBrisi"}, .hide = {"txtDeviza"}});
  s.define(Open, {.enable = {"txtKonto"}, .disable = {"txtVid"}});
  s.define(Browse, {.enableIf = {{"cmdBrisi", [mayDelete] { return *mayDelete; }}},
                    .exitCaption = QString(kCaptionIzleziDoc),
                    .layer = 1});
  s.define(Entering, {.disable = {"cmdBrisi"}, .show = {"txtDeviza"}, .exitCaption = QString(kCaptionZavrsi), .layer = 1});
}

TEST(WindowStates, StatesChangeOnlyWhatTheyNameAndLayersAreIndependent) {
  bool mayDelete = false;
  WindowStates s("cmdIzlez");
  defineJournalLike(s, &mayDelete);
  EXPECT_TRUE(s.isEnabled("txtKonto"));  // untouched controls are enabled and visible
  EXPECT_EQ(s.current(), -1);

  s.apply(Closed);
  s.apply(Browse);
  EXPECT_TRUE(s.is(Closed));
  EXPECT_TRUE(s.is(Browse));
  EXPECT_FALSE(s.isEnabled("txtKonto"));
  EXPECT_FALSE(s.isVisible("txtDeviza"));
  EXPECT_FALSE(s.isEnabled("cmdBrisi"));  // the condition is read when the state is applied
  EXPECT_FALSE(s.isEnabled("cmdZapisi"));
  EXPECT_EQ(s.exitCaption(), "izlezi");

  // Opening the journal leaves the line buttons as they were.
  s.apply(Open);
  EXPECT_TRUE(s.is(Open));
  EXPECT_FALSE(s.is(Closed));
  EXPECT_TRUE(s.is(Browse));
  EXPECT_TRUE(s.isEnabled("txtKonto"));
  EXPECT_FALSE(s.isEnabled("txtVid"));
  EXPECT_FALSE(s.isEnabled("cmdZapisi"));
  EXPECT_EQ(s.exitCaption(), "izlezi");

  s.apply(Entering);
  EXPECT_EQ(s.current(1), Entering);
  EXPECT_EQ(s.current(0), Open);
  EXPECT_TRUE(s.isVisible("txtDeviza"));
  EXPECT_EQ(s.exitCaption(), "zavr{i");

  // A single switch outside the states, then back to browsing with the right.
  s.setEnabled("cmdZapisi", true);
  mayDelete = true;
  s.apply(Browse);
  EXPECT_TRUE(s.isEnabled("cmdZapisi"));
  EXPECT_TRUE(s.isEnabled("cmdBrisi"));
  s.apply(42);  // unknown: nothing changes
  EXPECT_TRUE(s.is(Browse));
}

TEST(WindowStates, BoundWindowShowsTheTableNowAndAfterEveryChange) {
  bool mayDelete = true;
  WindowStates s("cmdIzlez");
  defineJournalLike(s, &mayDelete);
  s.apply(Closed);  // before the window exists
  s.apply(Browse);

  QWidget w;
  for (const char* name : {"txtVid", "txtKonto", "txtDeviza"}) (new QLabel(&w))->setObjectName(name);
  for (const char* name : {"cmdZapisi", "cmdBrisi", "cmdIzlez"}) (new QPushButton(&w))->setObjectName(name);
  auto c = [&w](const char* n) { return w.findChild<QWidget*>(n); };
  w.show();
  bindStates(&w, s);
  EXPECT_FALSE(c("txtKonto")->isEnabled());
  EXPECT_TRUE(c("txtVid")->isEnabled());
  EXPECT_FALSE(c("txtDeviza")->isVisible());
  EXPECT_TRUE(c("cmdBrisi")->isEnabled());
  EXPECT_EQ(cyr::caption(c("cmdIzlez")), "izlezi");

  s.apply(Open);
  s.apply(Entering);
  EXPECT_TRUE(c("txtKonto")->isEnabled());
  EXPECT_FALSE(c("txtVid")->isEnabled());
  EXPECT_TRUE(c("txtDeviza")->isVisible());
  EXPECT_FALSE(c("cmdBrisi")->isEnabled());
  EXPECT_EQ(cyr::caption(c("cmdIzlez")), "zavr{i");
  EXPECT_EQ(static_cast<QPushButton*>(c("cmdIzlez"))->text(), QString::fromUtf8("заврши"));
}

// States applied together reach the window as one change: a control gets
// only what the last state leaves, and nothing where that is what it had.
TEST(WindowStates, StatesAppliedTogetherSwitchOnlyWhatEndsChanged) {
  struct Recorder : ControlSink {
    QStringList* calls;
    explicit Recorder(QStringList* c) : calls(c) {}
    void setControlEnabled(const QString& c, bool on) override { calls->append(c + (on ? "+" : "-")); }
    void setControlVisible(const QString& c, bool on) override { calls->append(c + (on ? " shown" : " hidden")); }
    void setControlCaption(const QString& c, const QString& t) override { calls->append(c + " " + t); }
  };
  bool mayDelete = true;
  WindowStates s("cmdIzlez");
  defineJournalLike(s, &mayDelete);
  s.apply(Closed);
  s.apply(Browse);
  QStringList calls;
  s.attach(std::make_unique<Recorder>(&calls));
  calls.clear();

  // Open enables txtKonto and leaves cmdBrisi enabled by Browse; Entering
  // disables cmdBrisi again; Closed then shuts txtKonto again.
  s.apply({Open, Entering, Closed});
  EXPECT_TRUE(s.is(Closed));
  EXPECT_TRUE(s.is(Entering));
  EXPECT_FALSE(s.isEnabled("txtKonto"));
  EXPECT_FALSE(s.isEnabled("cmdBrisi"));
  EXPECT_FALSE(s.isVisible("txtDeviza"));  // shown by Entering, hidden by Closed
  calls.sort();
  EXPECT_EQ(calls, (QStringList{"cmdBrisi-", "cmdIzlez zavr{i"}));

  // A control the table had not set before is given its state.
  calls.clear();
  s.define(99, {.enable = {"cmdNov"}, .disable = {"cmdNov"}, .layer = 2});
  s.apply({99});
  EXPECT_EQ(calls, QStringList{"cmdNov-"});
}

// ---------------------------------------------------------------- navigator

struct NavCase {
  const char* name;
  NavRules rules;
  int count;
  int from;              // -1 before the first row, count past the last
  NavMove (Navigator::*move)();
  NavMove result;
  int to;
  const char* message;   // nullptr: none
};

NavRules offRowMessages() {
  NavRules r = NavRules::stepOffThenMessage();
  r.messageWhenOffRow = true;
  r.backOntoEndRow = false;
  return r;
}

TEST(Navigator, MovesAndEndsPerRules) {
  const NavRules atOnce = NavRules::messageAtOnce();
  const NavRules stepOff = NavRules::stepOffThenMessage();
  const NavRules offRow = offRowMessages();
  const char* first = kMsgFirstRecord;
  const char* last = kMsgLastRecord;
  const std::vector<NavCase> cases = {
      {"first on rows", atOnce, 3, 2, &Navigator::first, NavMove::Row, 0, nullptr},
      {"last on rows", atOnce, 3, -1, &Navigator::last, NavMove::Row, 2, nullptr},
      {"first on nothing", atOnce, 0, -1, &Navigator::first, NavMove::None, -1, nullptr},
      {"last on nothing", offRow, 0, 0, &Navigator::last, NavMove::None, 0, nullptr},
      {"next in the middle", atOnce, 3, 1, &Navigator::next, NavMove::Row, 2, nullptr},
      {"previous in the middle", stepOff, 3, 1, &Navigator::previous, NavMove::Row, 0, nullptr},

      {"at once: previous on the first row", atOnce, 3, 0, &Navigator::previous, NavMove::EndMessage, 0, first},
      {"at once: next on the last row", atOnce, 3, 2, &Navigator::next, NavMove::EndMessage, 2, last},
      {"at once: previous before the first row", atOnce, 3, -1, &Navigator::previous, NavMove::EndMessage, 0, first},
      {"at once: previous past the last row", atOnce, 3, 3, &Navigator::previous, NavMove::Row, 2, nullptr},
      {"at once: next on nothing", atOnce, 0, -1, &Navigator::next, NavMove::EndMessage, -1, last},

      {"step off: previous on the first row", stepOff, 3, 0, &Navigator::previous, NavMove::OffRow, -1, nullptr},
      {"step off: previous before the first row", stepOff, 3, -1, &Navigator::previous, NavMove::EndMessage, 0, first},
      {"step off: next on the last row", stepOff, 3, 2, &Navigator::next, NavMove::OffRow, 3, nullptr},
      {"step off: next past the last row", stepOff, 3, 3, &Navigator::next, NavMove::EndMessage, 2, last},
      {"step off: previous past the last row", stepOff, 3, 3, &Navigator::previous, NavMove::Row, 2, nullptr},
      {"step off: next before the first row", stepOff, 3, -1, &Navigator::next, NavMove::Row, 0, nullptr},

      {"off row: previous past the last row", offRow, 3, 3, &Navigator::previous, NavMove::EndMessage, 3, first},
      {"off row: next before the first row", offRow, 3, -1, &Navigator::next, NavMove::EndMessage, -1, last},
      {"off row: next on the last row", offRow, 3, 2, &Navigator::next, NavMove::OffRow, 3, nullptr},
      {"off row: previous on nothing", offRow, 0, -1, &Navigator::previous, NavMove::EndMessage, -1, first},
  };
  for (const NavCase& k : cases) {
    SCOPED_TRACE(k.name);
    ScopedRecordingMessages rec;
    IndexCursor cursor([&k] { return k.count; });
    cursor.setPosition(k.from);
    Navigator nav(cursor, k.rules);
    EXPECT_EQ((nav.*k.move)(), k.result);
    EXPECT_EQ(cursor.position(), k.to);
    EXPECT_EQ(rec.texts(), k.message ? QStringList{k.message} : QStringList());
    if (k.message) EXPECT_EQ(rec.shown[0].icon, MsgIcon::Information);
  }
}

TEST(Navigator, WalkingPastBothEndsAndBack) {
  // Three presses of next from the first row of two: the second row, off the
  // end without a word, the message; previous then comes back onto the rows.
  ScopedRecordingMessages rec;
  int count = 2;
  IndexCursor cursor([&count] { return count; });
  Navigator nav(cursor, NavRules::stepOffThenMessage());
  cursor.toFirst();
  EXPECT_EQ(nav.next(), NavMove::Row);
  EXPECT_EQ(nav.next(), NavMove::OffRow);
  EXPECT_TRUE(rec.shown.empty());
  EXPECT_EQ(nav.next(), NavMove::EndMessage);
  EXPECT_EQ(cursor.position(), 1);
  EXPECT_EQ(nav.previous(), NavMove::Row);
  EXPECT_EQ(cursor.position(), 0);

  // The source shrinks under the cursor: it stands past the last row.
  count = 0;
  cursor.setPosition(5);
  EXPECT_EQ(cursor.place(), RecordCursor::Place::PastLast);
  EXPECT_EQ(nav.previous(), NavMove::EndMessage);
  EXPECT_EQ(rec.texts(), (QStringList{kMsgLastRecord, kMsgFirstRecord}));
}

}  // namespace record_kit_test
