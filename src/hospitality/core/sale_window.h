#pragma once
// What the outlet sale window reads besides the save of a line: the kind of
// a sale (its name and journal kind), a stored sale's head with its highest
// line, one stored sale line for a pick, the article a line names and the
// query of the window's line grid (the sale rows only, never the 35 and 65
// rows under the same number).
//
//   ResultOf<std::optional<SaleKind>> k = readSaleKind(db, 47);              // "Prodazba", "SM"
//   ResultOf<std::optional<StoredSale>> s = readStoredSale(db, 22, 47, "20001/47");
//   materials::SqlQuery g = saleGridQuery(db, 22, 47, "20001/47");         // highest line first
//   doc::Document shown(saleDocumentDef()); shown.load(db, saleKey(head));  // what the window shows
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "hospitality/core/sale.h"
#include "materials/core/review.h"

namespace dx::hospitality {

// A document kind of dDokum: its description and journal kind.
struct SaleKind {
  QString opis;
  QString vidNalog;
};
ResultOf<std::optional<SaleKind>> readSaleKind(const QSqlDatabase& db, int kind);

// A stored sale as its first row (the highest line) gives its head; nullopt
// when the number has no row of the kind in the outlet.
struct StoredSale {
  SaleHead head;      // magacin, vidDok, brojDok as asked; the rest from the row
  int highest = 0;    // the highest line number
};
ResultOf<std::optional<StoredSale>> readStoredSale(const QSqlDatabase& db, int store, int kind, const QString& broj);

// One sale row of the document (a picked grid line).
struct StoredSaleLine {
  int stavka = 0;
  QString artikal, edm;
  double kolicina = 0;
  qint64 grupa = 0, tarifa = 0;
  double procent = 0;
  Money faktCena, prodazna, danok;
};
ResultOf<std::optional<StoredSaleLine>> readSaleLine(const QSqlDatabase& db, const SaleHead& head, int stavka);

// The article a line names: its two descriptions and what the rows carry.
struct SaleArticle {
  QString opis, opis1;
  ArticleData data;
};
ResultOf<std::optional<SaleArticle>> readSaleArticle(const QSqlDatabase& db, const QString& code);

// The sale's own rows as the window holds them while it shows them (its
// lines are written by saveSaleLine, never through the model): keyed by
// outlet, kind and number, highest line first, the columns the window
// shows, the total of quantity x price as the grid's amounts; the record of
// it as read (doc::asReadOf) is readSaleAsRead's, its partner and date.
doc::DocumentDef saleDocumentDef();
QVariantMap saleKey(const SaleHead& head);

// The line grid: matStavka, matArtikal, artOpis as Naziv, matEdm,
// matKolicina, matProdazna, matKolicina x matProdazna as Iznos of the sale
// rows joined with their article, highest line first.
materials::SqlQuery saleGridQuery(const QSqlDatabase& db, int store, int kind, const QString& broj);

}  // namespace dx::hospitality
