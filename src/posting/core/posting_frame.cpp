#include "posting/core/posting_frame.h"

#include <QSqlQuery>

#include "common/core/company_profile.h"
#include "common/core/db/flight.h"
#include "materials/core/journal_number.h"
#include "posting/core/posting_texts.h"

namespace dx::posting {

bool PostingContext::is(const char* profile) const { return isProfile(profil, profile); }

void PostingContext::setRunFlags() {
  SamoTrosok = is(kProfilPraxo) || is(kProfilSovrel) || is(kProfilQapsend);
  StokaPoGrupa = is(kProfilVyxTarn) || is(kProfilJovtRek);
}

void PostingContext::readHead(const DocRow& first) {
  MagacinDok = first.magacin;
  DatumDok = first.datum;
  DatumDospevanje = first.dospeva;
  PartnerDok = first.partner;
  PatnikDok = first.patnik;
  BrojDok = first.brojDok;
  OrgDokument = first.orgDokum;
}

qint64 journalNumberFor(const QString& brojDok, NumberRule rule, const QString& profil) {
  return rule == NumberRule::Composed ? materials::journalNumber(brojDok, profil)
                                      : materials::journalNumberValue(brojDok);
}

bool failsZeroCheck(const std::vector<DocRow>& rows, ZeroCheck check, const QString& profil) {
  if (check == ZeroCheck::None) return false;
  const bool pelmora = check == ZeroCheck::Group703 && isProfile(profil, kProfilPelmora);
  for (const DocRow& r : rows) {
    if (!r.faktCena.isZero()) continue;
    if (pelmora ? r.grupa != 703 : r.grupa < 1000) return true;
  }
  return false;
}

QString lastDigitAccount(const char* stem, int tariff) {
  return QString::fromLatin1(stem) + QString::number(tariff % 10);
}

QString wholeTariffAccount(const char* stem, int tariff) {
  return QString::fromLatin1(stem) + QString::number(tariff);
}

Frame::Frame(const QSqlDatabase& db, PostingContext& ctx, const std::vector<DocRow>& rows, bool honoursStorno)
    : db_(db), ctx_(ctx), rows_(rows), honoursStorno_(honoursStorno) {}

Money Frame::add(Side side, const QString& konto, const QString& opis, Money amount, const LineOpts& opts) {
  const Money rounded = opts.round ? amount.zaokruzi() : amount;
  const Money stored = storno() ? -rounded : rounded;
  finance::JournalLine l;
  l.stavka = static_cast<qint64>(lines_.size()) + 1;
  l.datum = ctx_.DatumDok;
  l.konto = konto;
  l.partner = opts.partner;
  l.patnik = opts.patnik;
  l.dokument = opts.dokument.value_or(ctx_.BrojDok);
  l.opis = opis;
  l.datIzd = ctx_.DatumDok;
  l.datDos = opts.dueDate ? ctx_.DatumDospevanje : ctx_.DatumDok;
  (side == Side::Debit ? l.dolzi : l.pobaruva) = stored;
  l.devDolzi = opts.devDolzi;
  lines_.push_back(std::move(l));
  return rounded;
}

Money Frame::addIfNotZero(Side side, const QString& konto, const QString& opis, Money amount, const LineOpts& opts) {
  if (amount.isZero()) return amount;
  return add(side, konto, opis, amount, opts);
}

void Frame::balance(std::optional<qint64> patnik) { balancing_ = balancingOn(patnik); }

finance::Balancing Frame::balancing() const { return balancing_ ? *balancing_ : balancingOn(std::nullopt); }

finance::Balancing Frame::balancingOn(std::optional<qint64> patnik) const {
  finance::Balancing b;
  b.creditDocument = ctx_.BrojDok;
  b.debitDocument = QString::number(materials::journalNumberValue(ctx_.BrojDok));
  b.partner = 1;
  b.patnik = patnik.value_or(ctx_.StokaPoGrupa ? 50 : 0);
  b.datIzd = ctx_.DatumDok;
  b.datDos = ctx_.DatumDok;
  return b;
}

finance::Journal Frame::journal() const {
  finance::Journal j;
  j.vid = ctx_.VidNalog;
  j.broj = ctx_.BrojNalog;
  j.datum = ctx_.DatumDok;
  j.lines = lines_;
  return j;
}

Result checkEmptyColumns(const std::vector<DocRow>& rows) {
  for (const DocRow& r : rows)
    if (!r.emptyColumn.isEmpty())
      return Result::refused(QString(kNoteEmptyColumn).arg(r.brojDok, r.emptyColumn).arg(r.stavka))
          .because(DocRefusal::Empty);
  return Result::ok();
}

Result checkTariffRange(const std::vector<DocRow>& rows, int highest) {
  for (const DocRow& r : rows)
    if (r.tarifa < 0 || r.tarifa > highest)
      return Result::refused(QString(kNoteTariff).arg(r.brojDok).arg(r.tarifa).arg(highest))
          .because(DocRefusal::Tariff);
  return Result::ok();
}

Result checkTariffsReachLines(const QString& brojDok, const TariffTable& revenue, const TariffTable& vat) {
  for (int t = 0; t <= kMaxTariff; ++t) {
    if (t >= 1 && t <= 10) continue;
    if (!revenue[t].isZero() || !vat[t].isZero())
      return Result::refused(QString(kNoteNoLine).arg(brojDok).arg(t)).because(DocRefusal::NoLine);
  }
  return Result::ok();
}

ResultOf<std::optional<PartnerRow>> Frame::partner() {
  if (partner_ && partner_->first == ctx_.PartnerDok)
    return ResultOf<std::optional<PartnerRow>>::okWith(partner_->second);
  return readPartner(db_, ctx_.PartnerDok);
}

ResultOf<std::optional<PartnerRow>> readPartner(const QSqlDatabase& db, qint64 partner) {
  Flight f(db);
  const int at = f.add(QStringLiteral("SELECT dobIme1, dobRabat2 FROM dDobkup WHERE dobKluc = ?"), {partner});
  QSqlError e;
  if (!f.run(&e)) return Result::dbError(e, kTitleGreskaCitanje);
  const Flight::Answer& a = f.answer(at);
  if (!a.hasRow()) return ResultOf<std::optional<PartnerRow>>::okWith(std::nullopt);
  return ResultOf<std::optional<PartnerRow>>::okWith(PartnerRow{a.value(0).toString(), a.value(1).toLongLong()});
}

}  // namespace dx::posting
