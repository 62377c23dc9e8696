#pragma once
// The postings that document windows make themselves, at once, without the
// posting window: a service invoice or export invoice from the service
// document window, a domestic or import receipt from the receipt window.
//
// Each posting is a pure function from the document as the window shows it
// (its head boxes, its stored lines, the profile and the user's answers) to
// the journal lines, in the order of writing, each amount rounded to whole
// denars by itself (Money::zaokruzi).  The accounts and texts are tables
// below.  The journal writer then writes the journal in one transaction,
// together with the posted test, the rights and the period locks:
//
//   ResultOf<finance::Journal> j = serviceJournal(head, lines);   // pure
//   Result r = postServiceDocument(db, rights, head);             // read, build, write
//
// The receipt posting asks its questions before the transaction:
//
//   ResultOf<ReceiptQuestions> q = prepareReceiptPosting(db, rights, head);
//   ReceiptAnswers a;  a.smetka = q.value.smetka && askYesNo(kAskSmetka);  ...
//   Result r = postReceiptWith(db, rights, head, a);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"

namespace dx::posting {

// The highest tariff the window postings have a place for.
inline constexpr int kWindowMaxTariff = 10;

inline constexpr const char* kMsgJournalExists = "Toj nalog e veke proknizen vo Dizivevazto !!!";
inline constexpr const char* kMsgJournalWritten = "Uspesno  proknizen nalog vo Dizivevazto !!!";
inline constexpr const char* kMsgNothingToPost = "Dokumentot nema iznosi za kontirawe: nalogot ne e zapisan.";
// Followed by the line number and the tariff.
inline constexpr const char* kMsgLineTariff = "Stavka %1: tarifata %2 ne e od 0 do 10. Nalogot ne e zapisan.";

// "Nalog broj:" followed by the number, " / " and the journal kind.
QString journalTitle(qint64 broj, const QString& vidNalog);

// The balancing line of a document's posting: on both sides the document
// `document`, issued and due on `datum`, of partner `partner`.
inline finance::Balancing balancingOn(const QString& document, const QDate& datum,
                                      qint64 partner = finance::Balancing{}.partner) {
  finance::Balancing b;
  b.creditDocument = b.debitDocument = document;
  b.partner = partner;
  b.datIzd = b.datDos = datum;
  return b;
}

// The refusal of a posting whose journal kind and number are taken says
// which document holds that journal, so that the user finds it: `text`
// (kMsgJournalExists), then the sentence of materials::journalHolderText
// (the transfer whose journal it is, the stock document whose lines carry
// that journal kind and number, "Nalogot 20001 / PREN go ima dokumentot
// 20001/26 (vid na dokument 5, deloven objekt 22).", or the date, document
// and text of the journal's first line).  Read inside the posting's
// transaction; `text` alone when the journal has no lines.
ResultOf<QString> journalTakenText(const QSqlDatabase& db, const QString& vid, qint64 broj,
                                   const QString& text = QString::fromLatin1(kMsgJournalExists));
// That refusal shown critical under `title`, with the caller's code (a
// failure of the read as it came).
template <class E>
Result journalTakenRefusal(const QSqlDatabase& db, const QString& vid, qint64 broj, const QString& text,
                           const QString& title, E code) {
  const ResultOf<QString> taken = journalTakenText(db, vid, broj, text);
  if (!taken) return taken;
  return Result::refused(taken.value).shownAs(MsgIcon::Critical, title).because(code);
}

// ---- service documents -------------------------------------------------------------

// The journal kind of a service document: "D-Usl" for an export invoice,
// "F" for every other kind letter.
QString serviceJournalKind(const QString& vidDok);
// Whether the kind letter is posted (F and D).
bool servicePosted(const QString& vidDok);

// The head boxes of the service document window.
struct ServiceHead {
  QString vidDok;
  QString brojDok;
  QDate datum, dospeva;
  qint64 partner = 0;
  QString imePartner;
  QString deviza = QStringLiteral("MKD");
};

// The columns of a stored service line the posting reads.
struct ServiceLine {
  int stavka = 0;
  double kolicina = 0;
  Money cena, danok, devCena;
  qint64 tarifa = 0;
};

// The lines of a service document, highest line first.
ResultOf<std::vector<ServiceLine>> readServiceLines(const QSqlDatabase& db, const QString& vidDok,
                                                    const QString& brojDok);

// The journal of a service document: the receivable (12000, export 12100),
// the revenue per tariff (7400t, export 7421) and the VAT per tariff
// (2300t); no balancing line.  Refused, naming the line, when a line's
// tariff lies outside 0 to 10.
ResultOf<finance::Journal> serviceJournal(const ServiceHead& head, const std::vector<ServiceLine>& lines);

// What a press of the service window's posting button came to.
enum class ServiceOutcome {
  Posted,     // the journal was written
  NotPosted,  // a kind that is not posted (P, O, Z): nothing written, nothing shown
};

// Posts the shown service document in one transaction: refused when the
// journal exists (whatever the kind), nothing for the kinds not posted,
// then the rights of dozFakturiMag (2), the tariffs, a document with
// nothing to post, and the writer's period locks.
ResultOf<ServiceOutcome> postServiceDocument(const QSqlDatabase& db, const RightsRow& rights,
                                             const ServiceHead& head);

// The service window's posting button: posts and tells the outcome.  True
// when the journal was written.
bool kontirajUslugi(const QSqlDatabase& db, const RightsRow& rights, const ServiceHead& head);

// ---- receipts ---------------------------------------------------------------------------

inline constexpr const char* kAskSmetka = "Dali e priemot vrz baza na SMETKA";
inline constexpr const char* kAskAvans = "Dali e priemot vrz baza na AVANSNA FAKTURA ?";

// The head boxes of the receipt window.
struct ReceiptHead {
  int magacin = 0;
  int vidDok = 0;
  QString brojDok;
  QString vidNalog;
  QDate datum, dospeva;
  QString orgDokum;
  qint64 partner = 0;
  QString imePartner;
  QString deviza = QStringLiteral("MKD");
  QString profil = QStringLiteral("ProfilOsnoven");
};

// The receipt head of another window's head that names the same fields (an
// outlet's purchase, a shop's document): its currency when it names one,
// the profile left as it stands.
template <class Head>
ReceiptHead receiptHeadOf(const Head& h) {
  ReceiptHead r;
  r.magacin = h.magacin;
  r.vidDok = h.vidDok;
  r.brojDok = h.brojDok;
  r.vidNalog = h.vidNalog;
  r.datum = h.datum;
  r.dospeva = h.dospeva;
  r.orgDokum = h.orgDokum;
  r.partner = h.partner;
  r.imePartner = h.imePartner;
  if constexpr (requires { h.deviza; }) r.deviza = h.deviza;
  return r;
}

// The columns of a receipt line the postings read.
struct ReceiptLine {
  int stavka = 0;
  double kolicina = 0;
  Money faktCena, zavTros, rabatIzn, danok, devCena;
  qint64 tarifa = 0;
  qint64 grupa = 0;
  // Read for the shop postings, which keep their stock at sale prices.
  Money prodazna;   // sale price per unit with VAT
  double procent = 0;  // the line's VAT rate in percent
};

// A dependent cost of the receipt, with its partner's name.
struct ReceiptCost {
  qint64 partner = 0;
  QString ime;
  QString dokument;
  QDate datum, dospeva;
  Money iznos, danok;
};

struct ReceiptData {
  std::vector<ReceiptLine> lines;
  std::vector<ReceiptCost> costs;
};

// The receipt's lines (highest first) and its costs in their order.
ResultOf<ReceiptData> readReceipt(const QSqlDatabase& db, const ReceiptHead& head);

// Whether the profile chooses stock accounts by article group.
bool kontaPoGrupi(const QString& profil);
// The group key of a line: its group 6 or 7 while accounts go by group, else 1.
int groupKey(const ReceiptLine& l, bool poGrupi);

// The questions a domestic receipt's lines need: the bill question when
// the supplier line is written, one advance-invoice question per goods line
// (by group key, in the order of the lines).
struct ReceiptQuestions {
  bool smetka = false;
  std::vector<int> avans;
};
// The answers; a goods line without an answer takes No.
struct ReceiptAnswers {
  bool smetka = false;
  std::map<int, bool> avans;  // group key -> Yes
};

ResultOf<ReceiptQuestions> domesticQuestions(const ReceiptHead& head, const ReceiptData& data);

// The journal of a domestic receipt (kind 1): supplier, goods per group
// key, input VAT with its memo pair per tariff, the costs; balanced by the
// writer with domesticRules().  Refused, naming the line, for a tariff
// outside 0 to 10.
ResultOf<finance::Journal> domesticJournal(const ReceiptHead& head, const ReceiptData& data,
                                           const ReceiptAnswers& answers);
// The writer's rules of the receipts, domestic and import alike: whole
// denars, balanced on 76904 / 46903 "Usloglasuvawe nalog", partner 1,
// unit 10.
finance::PostingRules domesticRules(const ReceiptHead& head);

// The journal of an import receipt (kind 2): foreign supplier in currency,
// goods at landed cost, import VAT with its memo pair, the customs debt,
// the costs; no balancing line.
ResultOf<finance::Journal> importJournal(const ReceiptHead& head, const ReceiptData& data);

// The journal number of the receipt in its profile.
qint64 receiptJournalNumber(const ReceiptHead& head);

// The tests before any question: the journal exists (whatever the kind),
// a kind other than 1 and 2, the rights of dozPriemMat (2); then the
// questions the lines need (none for an import).
ResultOf<ReceiptQuestions> prepareReceiptPosting(const QSqlDatabase& db, const RightsRow& rights,
                                                 const ReceiptHead& head);

// Posts the receipt with the answers in one transaction, the tests of
// prepareReceiptPosting made again on the data as stored.  The journal
// as written.
ResultOf<finance::Posted> postReceiptWith(const QSqlDatabase& db, const RightsRow& rights, const ReceiptHead& head,
                                          const ReceiptAnswers& answers);

// The receipt window's posting button: the tests, the questions (through
// the message boxes), the posting and its message.  True when posted.
bool kontirajPriemWindow(const QSqlDatabase& db, const RightsRow& rights, const ReceiptHead& head);

}  // namespace dx::posting
