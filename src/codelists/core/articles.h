#pragma once
// The article catalogue: articles, article groups and VAT tariffs as code
// lists of the code-list frame, the answer tables of their list windows, and
// the test whether an article may be deleted.
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "common/core/codelist/definition.h"

namespace dx::codelists {

// Articles: the entry window frmArtikal on dArtikal.
codelist::EntryDef artikalEntry();
// Its hand-back on exit: the new article's key into the document window
// that asked for it.
AnswerTable artikalHandBack();
// The answer table of the article list window frmArtikal1.
AnswerTable artikalAnswers();
// Windows that show the article list with a code it does not answer: a pick
// only closes the list and the code keeps its value.
struct UnansweredCaller {
  QString window;
  Caller caller;
  std::uint8_t value;  // 0: the window sets no code
};
std::span<const UnansweredCaller> artikalUnanswered();

// Article groups: frmGrupa / frmGrupa1 on dGrupa.
codelist::EntryDef grupaEntry();
codelist::ListDef grupaList();
AnswerTable grupaAnswers();

// VAT tariffs: frmTarifa / frmTarifa1 on dDanok.
codelist::EntryDef tarifaEntry();
codelist::ListDef tarifaList();
AnswerTable tarifaAnswers();

// A table whose rows name an article, and how the refusal names it.
struct ArticleReference {
  const char* table;
  const char* column;
  const char* where;  // "cenovnikot po kupuvaci"
  // Its index on the article begins with the folded key
  // (Dialect::foldedKey).
  bool folded = false;
};
// Every table that names articles.  The issues that add such a table add
// its row here.
std::span<const ArticleReference> articleReferences();
// Why the article may not be deleted (a table still names it, or the test
// failed); nullopt when it may go.
std::optional<QString> articleInUse(const QString& key);

}  // namespace dx::codelists
