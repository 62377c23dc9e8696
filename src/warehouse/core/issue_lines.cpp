#include "warehouse/core/issue_lines.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::warehouse {

IssueLineValues issueLineValues(const IssueLineInput& in) {
  IssueLineValues v;
  const double r = in.vidDok == kVidIzvoz ? 0.0 : in.procent;
  v.procent = r;
  const Percent rate = Percent::fromDouble(r);
  const Money p = Money::fromDouble(in.cena);
  v.cenaBezDdv = p.percentWithout(rate);
  v.rabatIzn = v.cenaBezDdv.timesPercent(Percent::fromDouble(in.rabatProc));
  v.prodaznaNeto = v.cenaBezDdv - v.rabatIzn;
  v.danok = in.vidDok == kVidIzvoz ? Money() : v.prodaznaNeto.timesPercent(rate);
  v.cenaSoDdv = v.prodaznaNeto + v.danok;
  v.iznos = v.cenaSoDdv.times(in.kolicina);
  return v;
}

ResultOf<double> readLineBox(LineBox box, const QString& text) {
  struct Texts {
    const char* msg;
    const char* title;
  };
  static const Texts texts[] = {
      {"Brojot na paketi mora da bide cel broj !!!", "POGRESNI PAKETI !!!"},
      {"Kolicinata ne e ispraven broj !!!", "POGRESNA KOLICINA"},
      {"Rabatot ne e ispraven broj !!!", "POGRESEN RABAT"},
      {"Cenata ne e ispraven broj !!!", "POGRESNA PRODAZNA CENA"},
      {"Denovite za plakanje mora da bidat cel broj !!!", "POGRESNI DENOVI"},
  };
  if (text.trimmed().isEmpty()) return ResultOf<double>::okWith(0.0);
  const Texts& t = texts[static_cast<int>(box)];
  const bool whole = box == LineBox::Paketi || box == LineBox::Denovi;
  if (whole) {
    if (const std::optional<qint64> n = value::readWhole(text)) return ResultOf<double>::okWith(double(*n));
  } else if (const std::optional<double> v = value::readNumber(text); v && std::isfinite(*v)) {
    return ResultOf<double>::okWith(*v);
  }
  return Result::refused(t.msg).shownAs(MsgIcon::Critical, t.title);
}

QString shownStock(double stock) { return QString::number(stock, 'g', 15); }

qint64 numberValue(const QString& brojDok) {
  static const QRegularExpression digits(R"(^(\d{1,18}))");
  const auto m = digits.match(brojDok);
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

ResultOf<bool> issuePosted(const QSqlDatabase& db, const QString& vidNalog, const QString& brojDok) {
  if (vidNalog.isEmpty()) return ResultOf<bool>::okWith(false);
  QSqlError e;
  const KeptQuery q =
      runKept(db, "SELECT 1 FROM dNalog WHERE nalBroj = ? AND nalVid = ? LIMIT 1",
              {numberValue(brojDok), nalog::storedKind(vidNalog)}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(q->next());
}

}  // namespace dx::warehouse
