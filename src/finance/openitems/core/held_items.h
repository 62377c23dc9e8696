#pragma once
// The items a window shows, held for a print: datIOS is written only when a
// print is to read them, and only while no computation wrote datIOS since
// they were formed (else the print forms its own again).
//
//   std::vector<Item> items;
//   ResultOf<Outcome> o = holdOpenItems(bazaFirma(), s, rules, &items, progress);
//   if (!o.isOk()) held_.write(bazaNaslov(), shown);  // datIOS as the last Show would have left it
//   held_.drop();
//   if (o.isOk()) held_.hold(rules);  // the window keeps `items` beside it
//   ...
//   // the print:
//   if (!reportResult(held_.write(bazaNaslov(), shown, progress))) return;
//   if (datIosWriter() != Writer::Ageing) ... formOpenItems into datIOS ...
#include <QSqlDatabase>
#include <optional>
#include <vector>

#include "common/core/progress.h"
#include "common/core/result.h"
#include "finance/openitems/core/open_items.h"

namespace dx::openitems {

class HeldItems {
 public:
  // The window holds the items it has just formed under `rules`.
  void hold(const Rules& rules);
  // It holds none (its items are gone, or written).
  void drop() { rules_.reset(); }
  // Whether it holds items that no write into datIOS has overtaken.
  bool pending() const;
  // `items`, the ones held, into datIOS as formOpenItems would have written
  // them, when pending; then none is held.  Ok when there was nothing to
  // write; `progress` learns of the items written.
  Result write(const QSqlDatabase& naslov, const std::vector<Item>& items, Progress& progress = noProgress());

 private:
  std::optional<Rules> rules_;
  int at_ = 0;  // datIosWrites() when they were formed
};

}  // namespace dx::openitems
