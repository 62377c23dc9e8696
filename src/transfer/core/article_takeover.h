#pragma once
// The articles of the company's companion warehouse database ("Magacin-"
// followed by the company's file, in its year folder) taken into the
// company's catalogue where the catalogue lacks their code; the articles
// the company has stay as they are, prices included.  Partners are not
// taken over.
//
//   ResultOf<ArticleOutcome> r = takeOverArticles(bazaFirma(), firma().DozvoliKorisnik, firma().PatekaFirma);
//   if (!reportResult(r)) return;
//   if (r.value.empty) msgBox(kMsgArticlesEmpty); ... msgBox(articleEndText(r.value));
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "common/core/closing_text.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::transfer {

inline constexpr const char* kArticleWindow = "frmPrevzArtikli";
inline constexpr const char* kArticleCaption = "Prevzemanje Artikli/Del.\\partneri";
inline constexpr const char* kMsgArticlesEmpty = "Artiklite od koi prevzemate se prazni !!!";
inline constexpr const char* kMsgNoRightArticles = "Nemate dozvola za vnesuvanje vo Fakturite vo Materijalno";
inline constexpr const char* kMsgNoCompanion =
    "Bazata na magacinot ne moze da se otvori:\n%1\nNisto ne e prevzemeno.";
inline constexpr const char* kMsgCompanionNotCompany =
    "Bazata na magacinot ne e baza na firma od ovaa programa:\n%1\nNisto ne e prevzemeno.";

enum class ArticleRefusal { NoRight = 7941, NoCompanion, NotCompany };

struct ArticleOutcome {
  bool empty = false;   // the companion's catalogue holds no article
  qint64 added = 0;
  qint64 present = 0;   // articles the company had already
  QStringList leftOut;  // what was not taken over, and why
};

// Needs level 2 of dozFakturiMat.  One transaction: all the new articles or
// none.
ResultOf<ArticleOutcome> takeOverArticles(const QSqlDatabase& db, const RightsRow& rights, const QString& companyPath);

// "Prevzemanjeto zavrsi" when every article the company lacked was taken,
// else how many, or that none was and why (the companion's catalogue empty,
// the articles there already), and what was left out.
inline const ClosingTexts kArticleClosing{BulkRun::ArticleTakeover, "Prevzemanjeto zavrsi", "Prevzemeni artikli: %1 od %2",
                                          "Nitu eden artikl ne e prevzemen.", "Nitu eden artikl ne e prevzemen.",
                                          "Ne e prevzemeno:"};
inline constexpr const char* kNoteArticlesPresent = "Artikli {to firmata veke gi ima (ne se promeneti): %1";
QString articleEndText(const ArticleOutcome& outcome);

}  // namespace dx::transfer
