#pragma once
// A shop document: (shop, kind, number) with no head row, every dMater row
// repeating the head.  Its journal is the kind's journal kind and the
// numeric value of the number's leading digits (0012/21 gives 12); the shop
// is not part of it, and a document counts as posted as soon as the journal
// holds a row under that pair.
#include <QDate>
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"

class QSqlDatabase;

namespace dx::retail {

// The head of the shown shop document, as the window's boxes hold it.
struct ShopHead {
  int magacin = 0;   // the shop, stores 10 to 19
  int vidDok = 0;    // 2 import, 21 receipt, 61 return, 31/41/51 sales
  QString brojDok;   // "0012/21"
  QString vidNalog;  // the kind's journal kind
  QDate datum, dospeva;
  QString orgDokum;  // the supplier's document
  qint64 partner = 0;
  QString imePartner;
  QString deviza;  // imports: the currency and its rate
  double kurs = 0;
  QString profil = QStringLiteral("ProfilOsnoven");
};

// The journal number of a shop document: its number's leading digits.
qint64 shopJournalNumber(const QString& brojDok);

// Whether the journal of the document exists (any line under the pair).
ResultOf<bool> shopDocumentPosted(const QSqlDatabase& db, const QString& vidNalog, const QString& brojDok);

}  // namespace dx::retail
