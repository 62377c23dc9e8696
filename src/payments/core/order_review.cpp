#include "payments/core/order_review.h"

#include "common/core/codelist/list.h"
#include "common/core/report/formula.h"

namespace dx::payments {

namespace {

QStringList reviewOrderColumns(ReviewOrder o) {
  switch (o) {
    case ReviewOrder::Vid: return {"virVid", "virOpis"};
    case ReviewOrder::Opis: return {"virOpis", "virVid"};
    case ReviewOrder::Izdavac: return {"virIzdavacOpis", "virVid", "virOpis"};
    case ReviewOrder::Primac: return {"virPrimacOpis", "virVid", "virOpis"};
  }
  return {};
}

}  // namespace

QString reviewPrompt(ReviewOrder o, ReviewFilter f) {
  switch (f) {
    case ReviewFilter::All: return {};
    case ReviewFilter::Izdavac: return "Vnesi pocetni bukvi od imeto na nalogodavacot:";
    case ReviewFilter::Primac:
      return o == ReviewOrder::Vid ? "Vnesi pocetni bukvi od imeto na primacot::"
                                   : "Vnesi pocetni bukvi od imeto na primacot:";
    case ReviewFilter::Vid: return "Vnesi vid na virmanot (PP10, PP30, PP40 ili PP50):";
  }
  return {};
}

ReviewQuery reviewQuery(ReviewOrder o, ReviewFilter f, const QString& typed) {
  ReviewQuery q;
  const QString order = " ORDER BY " + reviewOrderColumns(o).join(", ") + ", virId";
  QString where;
  if (!typed.isEmpty()) {
    if (f == ReviewFilter::Izdavac || f == ReviewFilter::Primac) {
      const codelist::ListQuery c =
          codelist::startsWithCondition(f == ReviewFilter::Izdavac ? "virIzdavacOpis" : "virPrimacOpis", typed);
      where = " WHERE " + c.where;
      q.params = c.params;
    } else if (f == ReviewFilter::Vid) {
      where = " WHERE virVid = ?";
      q.params = {typed};
    }
  }
  q.sql = "SELECT virId, virOpis, virPrimacOpis, virCel1, virVid FROM Virmani" + where + order;
  return q;
}

std::array<QString, 4> reviewSortFields(ReviewOrder o) {
  std::array<QString, 4> out;
  const QStringList cols = reviewOrderColumns(o);
  for (int i = 0; i < cols.size(); ++i) out[static_cast<size_t>(i)] = "+{Virmani." + cols[i] + "}";
  return out;
}

QString reviewFormula(ReviewFilter f, const QString& typed) {
  if (typed.isEmpty()) return {};
  switch (f) {
    case ReviewFilter::All: return {};
    case ReviewFilter::Izdavac:
      return codelist::likeFormula("{Virmani.virIzdavacOpis}", report::likeLiteral(typed) + "*", false);
    case ReviewFilter::Primac:
      return codelist::likeFormula("{Virmani.virPrimacOpis}", report::likeLiteral(typed) + "*", false);
    case ReviewFilter::Vid: return "{Virmani.virVid} = " + codelist::formulaLiteral(typed);
  }
  return {};
}

}  // namespace dx::payments
