#include "cashdesk/core/cash_document.h"

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::cashdesk {

namespace {

const CashSideDef kReceipts{
    .side = CashSide::Receipts,
    .window = "frmKasaPrimi",
    .caption = "Kasa Primi",
    .widthTw = 8865,
    .heightTw = 4970,
    .suffix = "/KP",
    .kindMin = 1,
    .kindMax = 49,
    .defaultKind = 2,
    .desk1Kind = 10,
    .caller = 101,
    .kindLabel = "vid kasa primi",
    .numberLabel = "Kasa Primi broj:",
    .partnerLabel = "uplateno od:",
    .rangeMessage = "Kasa Primi se sifrirani od 1-49",
    .rangeTitle = "Molam odberete Kasa Primi",
    .badDateOnLeave = "Pogresen datum na uplata: ",
    .badDateAtJournal = nullptr,
    .printQuestion = "Dali sakate da ja PECATITE poslednata Kasa Primi ",
    .slipTemplate = "J:\\Blagajna\\crKasaPrimi.rpt",
    .vatFrame = "dneven pazar",
    .vatOptions = {{"Opt18", "tarifa 1 - 18%", 18}, {"Opt5", "tarifa 2 - 5%", 5}, {"optBezDDV", "tarifa 3 - 0%", 1}},
    .vatDefault = 18,
    .vatAlways = false,
    .partnerEnteredEmpties = false,
    .cashEnteredEmpties = false,
    .descriptionFollowsPartner = false,
    .basisFromKindFound = false,
    .amountCheckKeepsFocus = false,
    .zeroNumberRefused = true,
};

const CashSideDef kPayments{
    .side = CashSide::Payments,
    .window = "frmKasaIsplati",
    .caption = "Kasa Isplati",
    .widthTw = 8865,
    .heightTw = 4560,
    .suffix = "/KI",
    .kindMin = 50,
    .kindMax = 99,
    .defaultKind = 66,
    .desk1Kind = 110,
    .caller = 102,
    .kindLabel = "vid kasa isplati",
    .numberLabel = "Kasa Isplati broj:",
    .partnerLabel = "isplateno na:",
    .rangeMessage = "Kasa Isplati se sifrirani od 50-99",
    .rangeTitle = "Molam odberete Kasa Isplati",
    .badDateOnLeave = "Pogresen datum: ",
    .badDateAtJournal = "Pogresen datum na isplata: ",
    .printQuestion = "Dali sakate da ja PECATITE Kasa Isplati ",
    .slipTemplate = "J:\\Blagajna\\crKasaIsplati.rpt",
    .vatFrame = "pravo na povrat:",
    .vatOptions = {{"opt18", "ddv 18%", 18}, {"opt5", "ddv 5%", 5}, {"opt0", "bez ddv", 1}},
    .vatDefault = 1,
    .vatAlways = true,
    .partnerEnteredEmpties = true,
    .cashEnteredEmpties = true,
    .descriptionFollowsPartner = true,
    .basisFromKindFound = true,
    .amountCheckKeepsFocus = true,
    .zeroNumberRefused = true,
};

}  // namespace

const CashSideDef& cashSide(CashSide side) { return side == CashSide::Receipts ? kReceipts : kPayments; }

const std::vector<Check>& saveChecks() {
  static const std::vector<Check> checks{
      {1, "Molam vnesete VID BLAGAJNA", "NEPRAVILEN  VID  BLAGAJNA !!!", "txtVidBlag"},
      {2, "Molam vnesete VID  KASA  PRIMI ", "NEPRAVILEN  VID  KASA PRIMI !!!", "txtVidDokBlag"},
      {3, "Molam vnesete BROJ na KASA PRIMI", "NEPRAVILEN  BROJ  KASA PRIMI !!!", "txtBrojKasaPrimi"},
      {4, "Molam vnesete koj gi UPLATIL parite", "NEPRAVILNA  UPLATA !!!", "txtUplatil"},
      {7, "Molam vnesete  DENARSKI  IZNOS  ", "NEPRAVILEN  IZNOS !!!", "txtDenari"},
  };
  return checks;
}

Result saveCashDocument(const QSqlDatabase& db, const CashSideDef& def, CashDocument doc, int level) {
  if (level < 2) return Result::refused(QString::fromLatin1(kMsgNoRightWrite)).shownAs(MsgIcon::Information);
  if (doc.kind < def.kindMin || doc.kind > def.kindMax)
    return Result::refused(QString::fromLatin1(kMsgKindOutOfRange).arg(doc.kind), "txtVidDokBlag")
        .shownAs(MsgIcon::Information, def.rangeTitle);
  if (!doc.datum.isValid())
    return Result::refused(QString::fromLatin1(kMsgBadDate).arg(QString()), "txtDatum").shownAs(MsgIcon::Question);
  if (def.zeroNumberRefused && value::leadingWhole(doc.broj) <= 0)
    return Result::refused(QString::fromLatin1(kMsgBadNumber), "txtBrojKasaPrimi").shownAs(MsgIcon::Information);
  if (doc.dnevnik <= 0) doc.dnevnik = doc.datum.month();
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    if (locks.value.isLocked(doc.datum))
      return Result::refused(QString::fromLatin1(access::kMsgPeriodLocked), "txtDatum").shownAs(MsgIcon::Information);
    // The desk, kind, partner, business unit and account as stored now
    // (another station may have deleted one since the window looked it up):
    // a journal naming a code that has no row could never be posted.
    CodeCheck codes;
    codes.need(codelists::kCashDesks, doc.desk, "txtVidBlag");
    codes.need(codelists::kCashKinds, doc.kind, "txtVidDokBlag");
    codes.need(codelists::kPartners, doc.partner, "txtUplatil");
    codes.needUnlessZero(codelists::kUnits, doc.patnik, "txtDelEdinica");
    codes.needUnlessZero(codelists::kAccounts, doc.konto.trimmed());
    if (Result r = codes.run(db, QString::fromLatin1(kTitleWrite)); !r) return r;
    const ResultOf<bool> taken = numbering::cashNumberInUse(db, doc.desk, doc.broj);
    if (!taken) return taken;
    if (taken.value)
      return Result::refused(QString::fromLatin1(kMsgTaken), "txtBrojKasaPrimi").shownAs(MsgIcon::Information);
    // A receipt's description follows its partner: left empty, it is the
    // partner's name.
    if (def.side == CashSide::Receipts && doc.opis.trimmed().isEmpty()) {
      const QVariant name = scalar(db, "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", {doc.partner});
      doc.opis = name.isValid() ? name.toString() : QString();
    }
    return insertCashDocument(db, doc);
  });
}

Result insertCashDocument(const QSqlDatabase& db, const CashDocument& doc) {
  QSqlError e;
  runKept(db,
          "INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
          "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, blaKonto, "
          "blaZatvVid, blaZatvDok) VALUES (?, ?, ?, ?, ?, ?, ?, ' ', ?, ?, ?, ?, 'MKD', 1, 0, ?, ?, ?)",
          {doc.desk, doc.kind, doc.broj, doc.dnevnik, value::dateToDb(doc.datum), doc.partner, doc.patnik, doc.opis,
           doc.osnov, doc.denari.toDb(), doc.cekovi.toDb(), doc.konto, doc.zatvVid, doc.zatvDok},
          &e);
  if (e.isValid()) return Result::dbError(e, QString::fromLatin1(kTitleWrite));
  return Result::ok();
}

report::Params slipParams(int desk, int kind, const QString& broj, const QString& deskName, const QString& kindName) {
  return report::Params{{"Broj1", desk}, {"Broj2", kind}, {"Tekst1", broj}, {"Tekst2", deskName}, {"Tekst3", kindName}};
}

}  // namespace dx::cashdesk
