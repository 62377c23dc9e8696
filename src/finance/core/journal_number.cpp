#include "finance/core/journal_number.h"

#include <QRegularExpression>

#include "common/core/company_profile.h"

namespace dx::finance {

qint64 journalNumberValue(const QString& brojDok) {
  static const QRegularExpression lead(R"(^\s*(\d{1,18}))");
  const auto m = lead.match(brojDok);
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

qint64 journalNumberComposed(const QString& brojDok) {
  if (brojDok.mid(3, 1).compare("X", Qt::CaseInsensitive) == 0)
    return journalNumberValue(brojDok.mid(2, 1) + brojDok.mid(4, 1) + brojDok.right(4));
  return journalNumberValue(brojDok.mid(2, 3) + brojDok.right(4));
}

qint64 journalNumber(const QString& brojDok, const QString& profil) {
  const bool composed = profil.compare(QLatin1String(kProfilPelmora), Qt::CaseInsensitive) == 0;
  return composed ? journalNumberComposed(brojDok) : journalNumberValue(brojDok);
}

}  // namespace dx::finance
