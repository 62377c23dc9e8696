#include "transfer/core/scan_pages.h"

#include <QFileInfo>

#include "common/core/paths.h"

namespace dx::transfer {

QString scanFolder() { return mapLegacyPath(QString::fromLatin1(kScanFolder)); }

bool scanStemAllowed(const QString& stem) {
  const QString s = stem.trimmed();
  if (s.isEmpty()) return false;
  for (const QChar ch : s)
    if (!ch.isLetterOrNumber() && ch != QLatin1Char('_') && ch != QLatin1Char(' ')) return false;
  return true;
}

QString scanPagePath(const QString& stem, int page) {
  return scanFolder() + "/" + stem.trimmed() + "_" + QString::number(page) + ".jpg";
}

int nextScanPage(const QString& stem, int page) {
  if (page < 1 || page >= kLastScanPage) return page;
  return QFileInfo::exists(scanPagePath(stem, page + 1)) ? page + 1 : page;
}

QString scanCaption(const QString& stem, int page) {
  return "Prikazana e Fakturata broj: " + stem.trimmed() + "_" + QString::number(page) +
         ".jpg       So 1 KLIK prikazi ja narednata strana, so DUPLI KLIK vrati se vo Knigata na Vlezni Fakturi.";
}

}  // namespace dx::transfer
