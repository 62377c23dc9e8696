#pragma once
// Today's date for the whole program, fixed by tests.
#include <QDate>

namespace dx {
QDate today();
void setTodayForTests(const QDate& d);  // an invalid date restores the real clock
}  // namespace dx
