#include "codelists/ui/article_windows.h"

#include "codelists/core/articles.h"
#include "codelists/ui/frmartikal1.h"
#include "codelists/ui/price_windows.h"
#include "common/core/answer_registry.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/register_windows.h"
#include "common/ui/windows.h"

namespace dx::codelists {

void registerArticleWindows() {
  codelist::registerCodeListPair(&grupaEntry, &grupaList);
  codelist::registerCodeListPair(&tarifaEntry, &tarifaList);
  // The article list is a window of its own; the entry window is built on
  // the frame.
  registerWindow("frmArtikal", [] { return new codelist::EntryWindow(artikalEntry()); });
  registerWindow("frmArtikal1", [] { return new FrmArtikal1; });
  registerAnswerTable("frmArtikal1", "pick", &artikalAnswers);
  registerAnswerTable("frmArtikal", "exit", &artikalHandBack);
  registerWindow("frmCenovnik", [] { return new FrmCenovnik; });
  registerWindow("frmCenKupuvac", [] { return new FrmCenKupuvac; });
  registerWindow("frmCenKupuvac1", [] { return new FrmCenKupuvac1; });
}

}  // namespace dx::codelists
