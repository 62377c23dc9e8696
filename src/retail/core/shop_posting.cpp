#include "retail/core/shop_posting.h"

#include "access/core/locks.h"
#include "common/core/messages.h"
#include "posting/core/window_postings.h"
#include "retail/core/shop_posting_rules.h"

namespace dx::retail {

namespace {

report::ReportOutput* gOutput = nullptr;

QString titleOf(const ShopHead& head) {
  return posting::journalTitle(shopJournalNumber(head.brojDok), head.vidNalog);
}

// The journal's number is taken: by which document, read as it stands.
Result refusedPosted(const QSqlDatabase& db, const ShopHead& head) {
  return posting::journalTakenRefusal(db, head.vidNalog, shopJournalNumber(head.brojDok), kMsgShopJournalExists,
                                      titleOf(head), ShopRefusal::Posted);
}

// The tests that need no reading of the lines: the journal exists, the
// kind, the rights, the number.
Result headGuards(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head) {
  const ResultOf<bool> posted = shopDocumentPosted(db, head.vidNalog, head.brojDok);
  if (!posted) return posted;
  if (posted.value) return refusedPosted(db, head);
  if (!shopKindPosted(head.vidDok))
    return Result::refused(kMsgShopKindNotPosted).shownAs(MsgIcon::Information, titleOf(head)).because(ShopRefusal::NothingPosted);
  if (rights.level(kPostingRights) < finance::kLevelAdd) return Result::refused(kMsgNoRightPost).because(ShopRefusal::NoRight);
  if (shopJournalNumber(head.brojDok) <= 0) return Result::refused(kMsgShopNoJournalNumber).because(ShopRefusal::Other);
  return Result::ok();
}

// The journal of the stored document as it stands; refused when it has no
// line to write.
ResultOf<finance::Journal> storedJournal(const QSqlDatabase& db, const ShopHead& head, bool smetka,
                                         posting::ReceiptData* data = nullptr) {
  ResultOf<posting::ReceiptData> d = posting::readReceipt(db, posting::receiptHeadOf(head));
  if (!d) return d;
  if (head.vidDok != kPostedKindImport) d.value.costs.clear();  // a receipt has its costs in its lines
  ResultOf<finance::Journal> j = shopJournal(head, d.value, smetka);
  if (!j) return j;
  if (j.value.lines.empty())
    return Result::refused(kMsgShopNothingPosted).shownAs(MsgIcon::Information, titleOf(head)).because(ShopRefusal::NothingPosted);
  if (data) *data = std::move(d.value);
  return j;
}

}  // namespace

ResultOf<ShopQuestions> prepareShopPosting(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head) {
  if (Result r = headGuards(db, rights, head); !r) return r;
  posting::ReceiptData data;
  const ResultOf<finance::Journal> j = storedJournal(db, head, false, &data);
  if (!j) return j;
  if (access::ProveriZabrana(db, head.datum)) return Result::refused(access::kMsgPeriodLocked).because(ShopRefusal::Other);
  ShopQuestions q;
  q.smetka = shopAsksSmetka(head, data);
  return ResultOf<ShopQuestions>::okWith(q);
}

ResultOf<finance::Posted> postShopDocument(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head,
                                           bool smetka) {
  finance::Posted posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result g = headGuards(db, rights, head); !g) return g;
    const ResultOf<finance::Journal> j = storedJournal(db, head, smetka);
    if (!j) return j;
    const finance::Access access{rights, kPostingRights};
    // The lines come rounded each by itself; the balancing line takes what
    // that leaves apart, on the supplier's document.
    ResultOf<finance::Posted> w = finance::postJournal(
        db, access, j.value,
        {.rounding = finance::Rounding::None, .balancing = posting::balancingOn(head.orgDokum, head.datum, 1)});
    if (w.refusedBecause(finance::JournalRefusal::Posted)) return refusedPosted(db, head);
    if (w) posted = w.value;
    return w;
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

void setShopJournalPrint(report::Launch& control, const ShopHead& head) {
  const report::Launch session = report::Launch::forSession(kTplShopJournal);
  control.templateFile = session.templateFile;
  control.title = session.title;
  control.companyPath = session.companyPath;
  for (std::size_t i = 0; i <= 2; ++i) control.dataFiles[i] = report::companyData();
  control.dataFiles[3] = report::parameterData();
  control.sortFields[0].clear();
  control.formula.clear();
  control.destination = report::kPrinter;
  control.copies = 1;
  control.templateOnly = false;
  control.naslov = report::Params{
      {"Datum1", head.datum}, {"Tekst1", head.vidNalog}, {"Broj1", shopJournalNumber(head.brojDok)}};
  control.sortFields[0] = kSortShopJournal;
  control.formula = kFormulaShopJournal;
}

void setShopReportOutput(report::ReportOutput* output) { gOutput = output; }

bool kontirajPriemProd(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head, report::Launch& control) {
  bool written = false;
  const ResultOf<ShopQuestions> q = prepareShopPosting(db, rights, head);
  if (q) {
    const bool smetka = q.value.smetka && askYesNo(kAskShopSmetka);
    const ResultOf<finance::Posted> r = postShopDocument(db, rights, head, smetka);
    if (r) {
      msgBox(kMsgShopJournalWritten, MsgIcon::Information, titleOf(head));
      written = true;
    } else {
      reportResult(r);
      if (!r.refusedBecause(ShopRefusal::NothingPosted)) return false;
    }
  } else {
    reportResult(q);
    // Nothing to post still offers the journal's print, as a posting does.
    if (!q.refusedBecause(ShopRefusal::NothingPosted)) return false;
  }
  if (msgBox(kMsgPrintShopJournal, MsgIcon::Question, {}, MsgButtons::OkCancel) != MsgAnswer::Ok) return written;
  setShopJournalPrint(control, head);
  if (gOutput) report::runReport(control, *gOutput);
  return written;
}

}  // namespace dx::retail
