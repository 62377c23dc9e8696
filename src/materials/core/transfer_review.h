#pragma once
// The review of the transfers: the documents of one store and kind dated in
// a period, one row per document with its value at purchase cost, read a
// page at a time; their count and total in one read; the lines of one
// document.  Any store and kind may be reviewed.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "materials/core/review.h"

namespace dx::materials {

struct TransferReviewFilter {
  int store = 1;
  int kind = 45;
  QDate from, to;
};

// A row of the list: the document and, on a transfer, the other store and
// its kind; Dobavuvac is the reviewed store's own name.
struct TransferReviewRow {
  QString broj;
  QDate datum;
  qint64 partner = 0;
  QString dobavuvac;
  Money vkFakt;
  int paketi = 0;
};

// The list query of a store whose name is `storeName` (bound): columns
// matBrojDok, matDatum, matPartner, Dobavuvac, VkFakt (ten-thousandths),
// matPaketi, ordered by number as text.
SqlQuery transferReviewQuery(const QSqlDatabase& db, const TransferReviewFilter& f, const QString& storeName);
// The reviewed store's name; nullopt when the store is not in the list
// (then none of its documents is listed).
ResultOf<std::optional<QString>> reviewedStoreName(const QSqlDatabase& db, int store);

// The rows from `offset` on, at most `limit`, ordered by number as text.
// Only documents whose store is in the store list are listed.
ResultOf<std::vector<TransferReviewRow>> transferReviewPage(const QSqlDatabase& db, const TransferReviewFilter& f,
                                                           int offset, int limit);

struct TransferReviewTotals {
  int count = 0;
  Money total;
};
ResultOf<TransferReviewTotals> transferReviewTotals(const QSqlDatabase& db, const TransferReviewFilter& f);

// The first screen of the list, with the count and total of the whole
// list, in one read: the list's rows are counted and their values added as
// they come, and only the first `screen` kept.
struct TransferReviewScreen {
  std::vector<TransferReviewRow> rows;
  TransferReviewTotals totals;
};
ResultOf<TransferReviewScreen> transferReviewScreen(const QSqlDatabase& db, const TransferReviewFilter& f,
                                                    int screen);

struct TransferReviewLine {
  int stavka = 0;
  QString artikal;
  QString imeArtikal;
  QString edm;
  double kolicina = 0;
  Money faktCena;
};
// The document's lines in line order; a line whose article is not in the
// catalogue is not listed.
ResultOf<std::vector<TransferReviewLine>> transferReviewLines(const QSqlDatabase& db, int store, int kind,
                                                             const QString& broj);

inline constexpr const char* kMsgNoSuchStore = "Nema takov deloven objekt";
inline constexpr const char* kMsgNoSuchKind = "Nema takov vid dokument";
inline constexpr const char* kMsgAskDeleteDocument = "Dali sakate da go izbrisete prikazaniot dokument  ";
// The question of the delete: the store, kind and number it names.
QString deleteDocumentQuestion(const QString& store, const QString& kind, const QString& broj);

}  // namespace dx::materials
