#pragma once
// "Vlezni isporaki so pravo na odbivka": the incoming invoices of a date
// range as the general journal holds them, one row per document, with the
// domestic (220) and import (221) supplier amounts and the bases and input
// VAT of the 18 % and 5 % groups (13001 to 13004).
//
// The database sums the journal lines per date, document, partner and
// account; the groups of one document form one row.  Groups that feed the
// same cell of a row add up, so every row agrees with the totals.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::vat {

// The ten amount columns, grid columns 5 to 14: the domestic block, then the
// import block.
enum SupplyColumn {
  S220 = 0, SOsn18, SDdv18, SOsn5, SDdv5,
  S221, SOsnUvoz18, SDdvUvoz18, SOsnUvoz5, SDdvUvoz5,
  kSupplyColumns
};
inline constexpr int kSupplyBlock = 5;  // columns of a block
inline constexpr qint64 kPartnerLeftOut = 10;

// One group of journal lines.
struct SupplyGroup {
  QDate datum;
  QString dokument;
  qint64 partner = 1;
  QString ime;
  QString konto;
  Money dolzi, pobaruva;
};

struct SupplyRow {
  QDate datum;
  QString dokument;
  qint64 partner = 1;  // set by a supplier group
  QString ime;
  std::array<std::optional<Money>, kSupplyColumns> cells{};  // nullopt: not fed ("0")
  // Whether a print of the block (0 domestic, 1 import) lists the row.
  bool inBlock(int block) const;
};

struct InputSupplies {
  std::vector<SupplyRow> rows;
  std::array<Money, kSupplyColumns> totals{};
};

// Forms the rows of groups ordered by date, document and account.
InputSupplies formInputSupplies(const std::vector<SupplyGroup>& groups);

// The groups of [od, doo]; a journal kind other than "" or " " reads that
// kind alone.
ResultOf<InputSupplies> readInputSupplies(const QSqlDatabase& db, const QDate& od, const QDate& doo,
                                          const QString& vid);

}  // namespace dx::vat
