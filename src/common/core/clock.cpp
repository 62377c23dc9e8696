#include "common/core/clock.h"

namespace dx {
namespace {
QDate g_fixed;
}
QDate today() { return g_fixed.isValid() ? g_fixed : QDate::currentDate(); }
void setTodayForTests(const QDate& d) { g_fixed = d; }
}  // namespace dx
