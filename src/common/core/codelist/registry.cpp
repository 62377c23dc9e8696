#include "common/core/codelist/registry.h"

#include "common/core/answer_registry.h"

namespace dx::codelist {

namespace registry_detail {

std::vector<CodeListDefs>& lists() {
  static std::vector<CodeListDefs> all;
  return all;
}

QString entryName(const CodeListDefs& d) { return d.entry ? d.entry().window : QString(); }
QString listName(const CodeListDefs& d) { return d.list ? d.list().window : QString(); }

bool sameName(const QString& a, const QString& b) {
  return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace registry_detail

void registerCodeList(std::function<EntryDef()> entry, std::function<ListDef()> list) {
  using namespace registry_detail;
  CodeListDefs defs{std::move(entry), std::move(list)};
  const QString e = entryName(defs), l = listName(defs);
  // A list that answers no window (one only looked at) has no answer table.
  if (defs.list && !defs.list().answers.entries.empty()) {
    auto listFn = defs.list;
    registerAnswerTable(l, "pick", [listFn] { return listFn().answers; });
  }
  auto& all = lists();
  for (CodeListDefs& d : all) {
    if (sameName(entryName(d), e) || sameName(listName(d), l)) {
      d = std::move(defs);
      return;
    }
  }
  all.push_back(std::move(defs));
}

std::vector<CodeListDefs> registeredCodeLists() { return registry_detail::lists(); }

}  // namespace dx::codelist
