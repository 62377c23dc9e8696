#include "materials/core/journal_number.h"

#include "finance/core/journal_writer.h"

namespace dx::materials {

bool isPelmora(const QString& profil) { return profil.compare(kProfilPelmora, Qt::CaseInsensitive) == 0; }

ResultOf<bool> isPosted(const QSqlDatabase& db, const QString& brojDok, const QString& vidNalog, int kind,
                        const QString& profil) {
  const qint64 broj = journalNumber(brojDok, profil);
  ResultOf<bool> posted = finance::isPosted(db, vidNalog, broj);
  if (!posted || posted.value || kind != 1) return posted;
  return finance::isPosted(db, QString::fromLatin1(kJournalKindPriem), broj);
}

ResultOf<QSet<QString>> postedAmong(const QSqlDatabase& db, const QStringList& brojevi, const QString& vidNalog,
                                    int kind, const QString& profil) {
  std::vector<qint64> numbers;
  numbers.reserve(brojevi.size());
  for (const QString& b : brojevi) numbers.push_back(journalNumber(b, profil));
  ResultOf<QSet<qint64>> posted = finance::postedAmong(db, vidNalog, numbers);
  if (!posted) return posted;
  if (kind == 1) {
    ResultOf<QSet<qint64>> priem = finance::postedAmong(db, QString::fromLatin1(kJournalKindPriem), numbers);
    if (!priem) return priem;
    posted.value.unite(priem.value);
  }
  QSet<QString> out;
  for (int i = 0; i < brojevi.size(); ++i)
    if (posted.value.contains(numbers[static_cast<size_t>(i)])) out.insert(brojevi[i]);
  return ResultOf<QSet<QString>>::okWith(std::move(out));
}

QString postedMessage() { return QString(kMsgPostedLine1) + "\n" + kMsgPostedLine2; }

}  // namespace dx::materials
