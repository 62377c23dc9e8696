#pragma once
// What a window shows of its tables (doc::WatchedRows) read by another
// key: the employee the list stands on, the month typed, the range of a
// pay, the asset shown.  The key is set, the rows read through the
// window's change notice; a read that fails is told once and puts the key
// back, so that the window shows on what it showed and keeps watching it.
//
//   if (!readShownBy(*notice_, stored_, month_, LinesMonth{2013, 5})) return;   // nothing shown changed
//   showRead();
#include <utility>

#include "common/core/doc/watched_rows.h"
#include "common/core/session.h"
#include "common/ui/doc/change_notice.h"

namespace dx::doc {

template <class Key>
bool readShownBy(ChangeNotice& notice, WatchedRows& rows, Key& key, Key to) {
  Key was = std::move(key);
  key = std::move(to);
  if (notice.read([&] { return rows.read(bazaFirma()); })) return true;
  key = std::move(was);
  return false;
}

}  // namespace dx::doc
