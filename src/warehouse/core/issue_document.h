#pragma once
// The storekeeper's document as the entry windows keep it: the lines of one
// store, kind and number of dMagac in a document model whose every save is
// one transaction under the checks that guard a write:
//   - the user's level of the kind's rights field (dozFakturiMag for kinds of
//     40 and above, dozPriemMag below): 2 to add a line; 3 to change and 4 to
//     delete one, except in a document that had no lines when its number was
//     entered;
//   - the period lock on every date a write touches (a changed or deleted
//     line's stored date and its new one);
//   - the posted guard (the journal of the kind's journal kind with the
//     number's value);
//   - for a new line of an outgoing kind (40 to 79) the stock of its article
//     on the document's date;
//   - the first line of a new number: the number still free.
//
//   auto rules = std::make_shared<warehouse::DocRules>(warehouse::DocRules{session.DozvoliKorisnik, "IF", true});
//   doc::Document doc(warehouse::warehouseDocumentDef(rules));
//   doc.startNew(warehouse::headValues(head));
//   doc::Line l = doc.blankLine(); warehouse::setIssueLine(l, line); doc.addLine(l);
//   reportResult(doc.save(bazaFirma()));
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "warehouse/core/issue_lines.h"

namespace dx::warehouse {

// ---- rights -----------------------------------------------------------------------

enum class Level { Pregled = 1, Vnes = 2, Promena = 3, Brisenje = 4 };
// The rights field of a kind.
QString rightsField(int vidDok);
// The refusal text of a level for a kind.
QString rightsMessage(int vidDok, Level level);
// Ok when the user's level of the kind's field reaches `level`; else the
// refusal (information icon, no title of its own).
Result checkRight(const RightsRow& rights, int vidDok, Level level);

// ---- the header ----------------------------------------------------------------------

struct Head {
  int magacin = 1;
  int vidDok = 41;
  QString brojDok;
  QDate datum, dospeva, orgDatum;
  qint64 partner = 0;
  QString orgDokum;
  QString prodavnica;  // the shop, or a receipt's note as typed
  QString vozilo;      // issues only: packed with the shop
  qint64 patnik = 0;
};
// The head values of a Document; an issue's remark is packRemark(shop,
// vehicle), a receipt's the note as typed.  The profit centre is a blank.
QVariantMap headValues(const Head& h, bool issue);

// ---- an issue line --------------------------------------------------------------------

struct IssueLine {
  QString artikal, edm;
  double kolicina = 0;
  qint64 paketi = 0;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double rabatProc = 0;
  IssueLineValues values;  // issueLineValues() of the typed price
};
// The line columns of an issue line: magFaktCena 0, magProdazna the net
// price, magDanok, magProcent and magRabatIzn as computed.
void setIssueLine(doc::Line& l, const IssueLine& in);

// ---- the document ----------------------------------------------------------------------

struct DocRules {
  RightsRow rights;
  QString vidNalog;          // the journal kind of the document kind (dokVidNalog)
  bool novDokument = false;  // the number had no lines when it was entered
};

enum class DocRefusalCode { Rights = 1, Locked, Posted, Stock, NumberTaken };

// "Na zaliha imate samo: " and the stock.
inline constexpr const char* kMsgZaliha = "Na zaliha imate samo: ";
inline constexpr const char* kTitleZaliha = "Ne e dozvoleno da odite vo minus so kolicinata !!!";
inline constexpr const char* kMsgBrojZafaten =
    "Dokument so toj broj veke postoi (vnesen od drug korisnik). Vnesete drug broj na dokumentot !!!";
inline constexpr const char* kTitleBrojZafaten = "POGRESEN BROJ NA DOKUMENT";

doc::DocumentDef warehouseDocumentDef(std::shared_ptr<const DocRules> rules);

// The money the lines of a document come to with VAT: quantity x (net
// price + VAT) per line.
Money lineAmount(const doc::Line& l);

}  // namespace dx::warehouse
