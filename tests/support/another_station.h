#pragma once
// What another station does to a stored document, for the tests of the
// windows that show it.
//
//   ASSERT_NO_FATAL_FAILURE(dxtest::addSecondLineElsewhere(anotherStation(), def, key, "magStavka"));
#include <QSqlDatabase>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "common/core/doc/document.h"

namespace dxtest {

// Another station adds a line to the stored document of one line at `key`:
// a copy of that line under line number 2 (`lineColumn`), saved through the
// document model as a window's save is.
inline void addSecondLineElsewhere(const QSqlDatabase& other, dx::doc::DocumentDef def, const QVariantMap& key,
                                   const char* lineColumn) {
  dx::doc::Document theirs(std::move(def));
  ASSERT_TRUE(theirs.load(other, key));
  ASSERT_EQ(theirs.lineCount(), 1);
  QVariantMap second = theirs.line(0).values();
  second[lineColumn] = 2;
  theirs.addLine(dx::doc::Line::of(second.keys(), second.values()));
  const dx::Result saved = theirs.save(other);
  ASSERT_TRUE(saved) << (saved.isRefused() ? saved.message() : saved.errorText()).toStdString();
}

}  // namespace dxtest
