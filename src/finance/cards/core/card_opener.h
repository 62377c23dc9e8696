#pragma once
// The roads by which one window opens a card, a summary or an
// open-item window on a choice of its own: the opener posts a request for
// the window it is about to show, the window takes it when it loads (and
// only then: a window already open keeps what it shows).  The request names
// the road, carries what the road copies, and remembers the opening window,
// so that a road or a hand-back holds only while that window is open.
//
//   CardRequest r{Road::Nalog};
//   r.konto = txtKonto->text();
//   r.partner = txtPartner->text().toLongLong();
//   r.opener = this;                        // the journal entry window
//   postRequest("frmFinKartica", r);
//   showWindow("frmFinKartica");
//   ...
//   // in frmFinKartica's load:
//   if (std::optional<CardRequest> r = takeRequest("frmFinKartica")) copy(*r), prikazi();
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace dx::cards {

// Who opened the window, with the caller codes the roads are known by.
enum class Road {
  Nalog,       // the journal entry window (PovikuvacNalog 1)
  Faktura,     // the goods invoice window (PovikuvacFaktura 1)
  SpecDenari,  // the card summary, denar view (PovikuvacKartica 10)
  SpecDevizi,  // the card summary, currency view (PovikuvacKartica 12)
  SinKartica,  // the synthetic card (PovikuvacKartica 19)
  GlKniga,     // the general ledger (PovikuvacKartica 27)
  Pobaruvanja, // receivables (PovikuvacKartica 120)
  Obvrski,     // payables (PovikuvacKartica 220)
  Dospeanost,  // the ageing window (PovikuvacKartica 77)
  Ios,         // the open-item statement (PovikuvacIOS 77)
  SpecPatnik,  // the business-unit summary (PovikuvacSpecKartica 15)
  CenaCinenje, // the average valuation prices (PovikuvacLager 7)
  LagerLista,  // the stock list of a warehouse (PovikuvacLager 7)
  LagerKons,   // the consignment stock list (PovikuvacLager 7)
  PrikazDok,   // the document display (PovikuvacLager 77)
  Popis,       // the inventory comparison (PovikuvacLager 8)
  TrgPriMag,   // the trade book of the shop at a warehouse (PovikuvacLager 10)
  FakturaMag,  // the warehouse issue window (PovikuvacFakturaMag 150)
  // The bill-of-materials display asked by a production window
  // (PovikuvacProizvodstvo): artikal, artikalOpis and varijanta.
  NormRabNalozi,  // the work-order window (96)
  NormProizvodstvo,  // the production window (95)
  LagerMag,    // the warehouse stock list (PovikuvacLager 7)
  NormSecenje,    // the block cutting window (94)
};

struct CardRequest {
  Road road = Road::Nalog;
  QString konto;
  qint64 partner = 0;
  qint64 patnik = 0, patnikDo = 0;  // a business unit, or a range of them
  // The period as the opener's boxes hold it ("dd-mm-yyyy"); empty: the
  // window keeps its own.
  QString datPoc, datZav;
  QString deviza;      // the currency (empty: none)
  bool devizi = false; // amounts in the currency
  qint64 magacin = 0;  // a store
  QString artikal;     // an article
  qint64 vidDok = 0;   // a document kind (0: every kind)
  QString brojDok;     // a document number
  QString artikalOpis; // the article's description as the opener shows it
  QString varijanta;   // a bill's variant as the opener's box holds it
  QPointer<QObject> opener;  // the window that opened
};

// The opener posts the request before it shows `window`; a later request
// for the same window replaces an earlier one.
void postRequest(const QString& window, const CardRequest& r);
// The window's load takes its request: nullopt when none was posted, or
// when the window that posted it has closed since.
std::optional<CardRequest> takeRequest(const QString& window);
// Drops every request (a change of company).
void clearRequests();

}  // namespace dx::cards
