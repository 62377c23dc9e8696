#pragma once
// The review of saved payment orders: four orders, four filters, the print
// that selects and sorts the same rows, and the prompts of the filters.
// Typed texts reach the query as bound values and the print's formula as
// quoted texts: a quote, "*" or "?" typed matches itself.
#include <QString>
#include <QVariantList>
#include <array>

namespace dx::payments {

enum class ReviewOrder { Vid, Opis, Izdavac, Primac };        // optSifra, optIme, optMesto, optPrimac
enum class ReviewFilter { All, Izdavac, Primac, Vid };        // optSite, optPocBuk, optBanka, optPatnik

inline constexpr const char* kReviewTitle = "Pregled na virmani";

// The prompt a filter asks with under an order; empty: the filter asks
// nothing.
QString reviewPrompt(ReviewOrder o, ReviewFilter f);

struct ReviewQuery {
  QString sql;
  QVariantList params;
};
// The rows a listing shows; an empty typed text lists every row.
ReviewQuery reviewQuery(ReviewOrder o, ReviewFilter f, const QString& typed);

// The print's sort fields and selection formula.
std::array<QString, 4> reviewSortFields(ReviewOrder o);
QString reviewFormula(ReviewFilter f, const QString& typed);

}  // namespace dx::payments
