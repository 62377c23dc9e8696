#include "assets/core/value_rule.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"

namespace dx::assets {

ValueSide sideOf(int kind, ValueMode mode) {
  if (kind < kFirstWrittenOffKind) return ValueSide::Base;
  if (mode == ValueMode::Overview || kind < kFirstNeutralKind) return ValueSide::WrittenOff;
  return ValueSide::Neither;
}

bool isAddition(int kind) { return kind < kFirstKindAfterAdditions; }

void AssetValue::add(int kind, Money amount, ValueMode mode) {
  switch (sideOf(kind, mode)) {
    case ValueSide::Base: base = base + amount; break;
    case ValueSide::WrittenOff: writtenOff = writtenOff + amount; break;
    case ValueSide::Neither: break;
  }
}

QString kindCondition(const QString& k, ValueSide side, ValueMode mode) {
  switch (side) {
    case ValueSide::Base: return QString("%1 < %2").arg(k).arg(kFirstWrittenOffKind);
    case ValueSide::WrittenOff:
      if (mode == ValueMode::Overview) return QString("%1 >= %2").arg(k).arg(kFirstWrittenOffKind);
      return QString("(%1 >= %2 AND %1 < %3)").arg(k).arg(kFirstWrittenOffKind).arg(kFirstNeutralKind);
    case ValueSide::Neither:
      if (mode == ValueMode::Overview) return QStringLiteral("1 = 0");
      return QString("%1 >= %2").arg(k).arg(kFirstNeutralKind);
  }
  return QStringLiteral("1 = 0");
}

ResultOf<AssetValue> assetValue(const QSqlDatabase& db, qint64 code, ValueMode mode, std::optional<QDate> upTo) {
  const Dialect& d = Dialect::of(db);
  const QString k = QStringLiteral("amoVidPromena");
  QString sql = QString("SELECT %1, %2 FROM dAmort WHERE amoSifra = ?")
                    .arg(d.sumMoney(QString("CASE WHEN %1 THEN amoIznos END").arg(kindCondition(k, ValueSide::Base, mode))),
                         d.sumMoney(QString("CASE WHEN %1 THEN amoIznos END")
                                        .arg(kindCondition(k, ValueSide::WrittenOff, mode))));
  QVariantList values{code};
  if (upTo) {
    sql += " AND amoMesec <= ?";
    values << *upTo;
  }
  QSqlQuery q(db);
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  AssetValue v;
  if (q.next()) {
    v.base = Money::fromDb(q.value(0));
    v.writtenOff = Money::fromDb(q.value(1));
  }
  return ResultOf<AssetValue>::okWith(v);
}

QString statusText(const QString& status) {
  if (status == kStatusActive) return QStringLiteral("aktivno");
  if (status == kStatusWrittenOff) return QStringLiteral("rashoduvano");
  if (status == kStatusSold) return QStringLiteral("prodadeno");
  return QStringLiteral("POGRE[EN STATUS");
}

QString insuranceText(const QVariant& kind) {
  static const char* const kTexts[] = {"ne e osigureno", "kasko", "od po`ar", "od kra`ba", "od kvar", "celosno"};
  bool ok = false;
  const int n = kind.toString().trimmed().toInt(&ok);
  if (!ok || n < 0 || n > kLastInsuranceKind) return QStringLiteral("POGRE[NO  OSIGURUVAWE");
  return QString::fromLatin1(kTexts[n]);
}

}  // namespace dx::assets
