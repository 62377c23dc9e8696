#include "common/core/answer_registry.h"

namespace dx {

namespace answer_registry_detail {

std::vector<RegisteredAnswerTable>& tables() {
  static std::vector<RegisteredAnswerTable> all;
  return all;
}

}  // namespace answer_registry_detail

void registerAnswerTable(const QString& window, const QString& use, std::function<AnswerTable()> table) {
  auto& all = answer_registry_detail::tables();
  for (RegisteredAnswerTable& t : all) {
    if (t.window.compare(window, Qt::CaseInsensitive) == 0 && t.use == use) {
      t.table = std::move(table);
      return;
    }
  }
  all.push_back({window, use, std::move(table)});
}

std::vector<RegisteredAnswerTable> registeredAnswerTables() { return answer_registry_detail::tables(); }

}  // namespace dx
