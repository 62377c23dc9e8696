#include "retail/core/levelling_posting.h"

#include <QSqlQuery>
#include <array>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "posting/core/window_postings.h"
#include "retail/core/levelling.h"

namespace dx::retail {

namespace {

constexpr int kMaxTariff = 10;
constexpr const char* kKontoVrednost = "66300";
constexpr const char* kKontoDdv1 = "66401";
constexpr const char* kKontoDdvOstanati = "66402";
constexpr const char* kKontoRazlika = "66900";
constexpr const char* kOpisVrednost = "Proda`na vrednost";
constexpr const char* kOpisDdv = "Obvrska ddv";
constexpr const char* kOpisRazlika = "Razlika vo cena";

Result refuse(const QString& text, LevellingRefusal why, MsgIcon icon, const QString& title) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

}  // namespace

ResultOf<std::vector<LevellingPostLine>> readLevellingLines(const QSqlDatabase& db, int magacin,
                                                            const QString& brojDok) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT matStavka, matTarifa, matKolicina, matFaktCena, matProdazna, matDanok FROM dMater "
                     "WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? ORDER BY matStavka",
                     {magacin, kVidNivelacija, brojDok}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<LevellingPostLine> out;
  while (q.next())
    out.push_back({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toDouble(), Money::fromDb(q.value(3)),
                   Money::fromDb(q.value(4)), Money::fromDb(q.value(5))});
  return ResultOf<std::vector<LevellingPostLine>>::okWith(std::move(out));
}

ResultOf<finance::Journal> levellingJournal(const LevellingPostHead& head,
                                            const std::vector<LevellingPostLine>& lines) {
  std::array<Money, kMaxTariff + 1> vrednost{}, ddv{};
  for (const LevellingPostLine& l : lines) {
    if (l.tarifa < 1 || l.tarifa > kMaxTariff)
      return refuse(QString(kMsgLevellingTariff).arg(l.stavka).arg(l.tarifa), LevellingRefusal::BadTariff,
                    MsgIcon::Critical, posting::journalTitle(levellingJournalNumber(head.brojDok), head.vidNalog));
    vrednost[l.tarifa] += (l.nova - l.stara).times(l.kolicina);
    ddv[l.tarifa] += l.danok.times(l.kolicina);
  }
  Money razlika;
  for (int t = 1; t <= kMaxTariff; ++t) razlika += vrednost[t] - ddv[t];

  finance::Journal j;
  j.vid = head.vidNalog;
  j.broj = levellingJournalNumber(head.brojDok);
  j.datum = head.datum;
  auto add = [&](const char* konto, const char* opis, Money amount, bool debit) {
    finance::JournalLine l;
    l.stavka = qint64(j.lines.size()) + 1;
    l.datum = head.datum;
    l.datIzd = head.datum;
    l.datDos = head.datum;
    l.konto = konto;
    l.opis = opis;
    l.partner = 1;
    l.patnik = 0;
    l.dokument = head.brojDok;
    (debit ? l.dolzi : l.pobaruva) = amount.zaokruzi();
    j.lines.push_back(l);
  };
  for (int t = 1; t <= kMaxTariff; ++t)
    if (!vrednost[t].isZero()) add(kKontoVrednost, kOpisVrednost, vrednost[t], true);
  for (int t = 1; t <= kMaxTariff; ++t)
    if (!ddv[t].isZero()) add(t == 1 ? kKontoDdv1 : kKontoDdvOstanati, kOpisDdv, ddv[t], false);
  if (!razlika.isZero()) add(kKontoRazlika, kOpisRazlika, razlika, false);
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<finance::Posted> postLevelling(const QSqlDatabase& db, const RightsRow& rights,
                                        const LevellingPostHead& head) {
  const qint64 broj = levellingJournalNumber(head.brojDok);
  finance::Posted posted;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The journal kind as kind 81 has it now (the window read it when it opened).
    const auto kind = kindJournal(db, kVidNivelacija);
    if (!kind) return kind;
    if (!kind.value || kind.value->trimmed().isEmpty())
      return refuse(kMsgNoKind81, LevellingRefusal::NoKind, MsgIcon::Information, kTitleNoKind81);
    LevellingPostHead h = head;
    h.vidNalog = *kind.value;
    const QString title = posting::journalTitle(broj, h.vidNalog);
    const ResultOf<bool> exists = finance::isPosted(db, h.vidNalog, broj);
    if (!exists) return exists;
    if (exists.value) {
      const ResultOf<QString> text = posting::journalTakenText(db, h.vidNalog, broj);
      if (!text) return text;
      return refuse(text.value, LevellingRefusal::Posted, MsgIcon::Critical, title);
    }
    if (rights.level(kRightsNivelacii) < finance::kLevelAdd)
      return refuse(kMsgNoRightPostLevelling, LevellingRefusal::NoRight, MsgIcon::Information, {});
    const auto lines = readLevellingLines(db, h.magacin, h.brojDok);
    if (!lines) return lines;
    if (lines.value.empty())
      return refuse(kMsgLevellingNoLines, LevellingRefusal::NoLines, MsgIcon::Information, title);
    const auto j = levellingJournal(h, lines.value);
    if (!j) return j;
    if (j.value.lines.empty())
      return refuse(posting::kMsgNothingToPost, LevellingRefusal::NothingToPost, MsgIcon::Information, title);
    // Each line is rounded by itself; what that leaves apart goes to the
    // balancing line of the levelling.
    const ResultOf<finance::Posted> p = finance::postJournal(
        db, finance::Access{rights, kRightsNivelacii}, j.value,
        {.rounding = finance::Rounding::WholeDenars, .balancing = posting::balancingOn(h.brojDok, h.datum, 1)});
    if (p) posted = p.value;
    return p;
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

bool kontirajNivelacija(const QSqlDatabase& db, const RightsRow& rights, const LevellingPostHead& head) {
  const ResultOf<finance::Posted> r = postLevelling(db, rights, head);
  if (!reportResult(r)) return false;
  msgBox(kMsgLevellingPosted, MsgIcon::Information, kTitleLevellingPosted);
  return true;
}

}  // namespace dx::retail
