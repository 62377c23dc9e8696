#include "common/core/db/write_note.h"
#include "common/core/codelist/entry.h"

#include "common/core/cyrillic.h"

#include <QSqlError>
#include <QSqlQuery>

#include "common/core/captions.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/notices.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/value.h"

namespace dx::codelist {

namespace entry_detail {

NavRules navRules(const EntryDef& def) {
  NavRules r = def.variant.ends == AtTheEnds::MessageAtOnce ? NavRules::messageAtOnce() : NavRules::stepOffThenMessage();
  r.firstMessage = def.texts.firstRecord;
  r.lastMessage = def.texts.lastRecord;
  return r;
}

bool onlyAllowed(const QString& text, const char* allowed) {
  if (!allowed) return true;
  const QByteArray set(allowed);
  for (QChar ch : text)
    if (ch.unicode() > 127 || !set.contains(static_cast<char>(ch.unicode()))) return false;
  return true;
}

}  // namespace entry_detail

using namespace entry_detail;

Entry::Entry(const EntryDef& def, EntryView& view)
    : def_(def), view_(view), nav_(records_, navRules(def)), states_(def.buttons.exit.name) {
  const EntryButtons& b = def_.buttons;
  const QStringList browseOnly{b.first.name, b.previous.name, b.next.name, b.last.name,
                               b.add.name,   b.remove.name,   b.list.name};
  StateDef browse{.enable = browseOnly, .exitCaption = QString(kCaptionIzlezi)};
  browse.enable << b.search.name << b.save.name;
  if (!def_.rights.removeButtonField.isEmpty()) {
    // The delete button has a right of its own.
    browse.enable.removeAll(b.remove.name);
    const Rights& r = def_.rights;
    browse.enableIf.push_back(
        {b.remove.name, [&r] { return firma().DozvoliKorisnik.level(r.removeButtonField) >= r.removeButtonLevel; }});
  }
  StateDef entry{.disable = browseOnly, .exitCaption = QString(kCaptionOtkazi)};
  (def_.variant.searchInEntryState ? entry.enable : entry.disable) << b.search.name;
  entry.enable << b.save.name;
  states_.define(static_cast<int>(State::Browse), browse);
  states_.define(static_cast<int>(State::Entry), entry);
}

// ------------------------------------------------------------- procedures

bool Entry::Getdata() {
  if (rows_.isOpen() && !def_.variant.rereadAfterSave) return false;
  // A list that cannot be read says so: it is not shown as an empty one.
  const int failed = rows_.rows().failedReads();
  unread_ = false;
  if (!rows_.open(bazaFirma(), def_.table, def_.orderBy)) {
    unread_ = true;
    PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, rows_.rows().lastError());
    return false;
  }
  rows_.toFirst();  // stays before the first row when there is none
  if (rows_.rows().failedReads() > failed) {
    unread_ = true;
    PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, rows_.rows().lastError());
  }
  return true;
}

void Entry::PopulateForm() {
  if (!rows_.hasCurrent()) return;
  for (const Field& f : def_.fields) {
    if (f.display) continue;
    if (!f.partOf.isEmpty()) {
      const QVariant whole = rows_.value(f.partOf);
      const QString text = whole.isNull() ? QString() : whole.toString();
      view_.setBoxValue(f.column, f.partFrom > 0 ? text.mid(f.partFrom - 1, f.partLength) : text.right(f.partLength));
      continue;
    }
    const QVariant v = rows_.value(f.column);
    if (f.check) view_.setBoxValue(f.column, value::yesNoFromDb(v));
    else view_.setBoxValue(f.column, v.isNull() ? f.whenNull : boxText(codecOf(f), v));
  }
  showLookedUpNames();
  if (def_.onShown) def_.onShown(*this);
  markShown();
}

void Entry::ClearForm() {
  for (const Field& f : def_.fields)
    if (!f.keepOnClear) view_.setBoxValue(f.column, f.check ? QVariant(f.cleared == "1") : QVariant(f.cleared));
  if (def_.onCleared) def_.onCleared(*this);
  markShown();
}

void Entry::RefreshForm() {
  Getdata();
  PopulateForm();
}

void Entry::ResetButtons() {
  state_ = State::Browse;
  states_.apply(static_cast<int>(state_));
}

void Entry::DataBeingEntered() {
  state_ = State::Entry;
  states_.apply(static_cast<int>(state_));
}

void Entry::open() {
  rows_.close();
  visit_ = {};
  lastAdded_ = QVariant();
  RefreshForm();
  ResetButtons();
  startNewRecord(true);
}

bool Entry::showKey(const QVariant& key) {
  Getdata();
  if (!rows_.seek(def_.key().column, key)) return false;
  addMode_ = false;
  ResetButtons();
  ClearForm();
  PopulateForm();
  return true;
}

// ------------------------------------------------------------- navigation

void Entry::moved(NavMove m) {
  // Off the rows the boxes stay as they are; after an end message the end
  // row is shown where the list says so.
  if (m == NavMove::Row || (m == NavMove::EndMessage && def_.variant.refillAtEndMessage)) PopulateForm();
}

void Entry::first() { moved(nav_.first()); }
void Entry::last() { moved(nav_.last()); }
void Entry::previous() { moved(nav_.previous()); }
void Entry::next() { moved(nav_.next()); }

// ------------------------------------------------------------- search

void Entry::search() {
  if (state_ == State::Entry && !def_.variant.searchInEntryState) return;
  const std::optional<QString> answer = inputBox(def_.texts.searchPrompt, def_.texts.searchTitle);
  if (!answer) return;
  QVariant value;
  QString criterion;
  const QString keyCol = def_.key().column;
  if (def_.keyKind == KeyKind::Date) {
    const QDate d = dx::value::readDate(answer->trimmed());
    if (!d.isValid()) return;
    value = d;
    criterion = QString("%1 = %2").arg(keyCol, value::criterionDate(d));
  } else if (def_.keyKind == KeyKind::Number) {
    const std::optional<qint64> n = dx::value::readWhole(*answer);
    if (!n) return;
    if (def_.searchRange && !(def_.searchRange->first < *n && *n < def_.searchRange->second)) return;
    value = *n;
    criterion = QString("%1 = %2").arg(keyCol).arg(*n);
  } else {
    if (answer->isEmpty()) return;
    value = *answer;
    criterion = QString("%1 = '%2'").arg(keyCol, QString(*answer).replace("'", "''"));
  }
  // The key looked up first: a table that holds it is not empty.
  const bool found = rows_.seek(keyCol, value);
  if (!found && rows_.isEmpty()) {
    if (!def_.texts.emptyList.isEmpty()) msgBox(def_.texts.emptyList, MsgIcon::Information);
    return;
  }
  criterion_ = criterion;
  if (!found) {
    msgBox(def_.texts.notFound, MsgIcon::Information);
    if (def_.variant.searchMiss == SearchMiss::ShowFirstRow) {
      if (rows_.toFirst()) PopulateForm();
    } else {
      rows_.toPastLast();  // no row is current; the boxes stay as they were
    }
    view_.focusControl(def_.buttons.search.name);
    return;
  }
  ClearForm();
  PopulateForm();
}

// ------------------------------------------------------------- new row

void Entry::newRecord() { startNewRecord(false); }

void Entry::startNewRecord(bool opening) {
  // The add button keeps some boxes of the row shown before.
  std::vector<std::pair<QString, QVariant>> kept;
  if (!opening)
    for (const Field& f : def_.fields)
      if (f.keptOnNew) kept.emplace_back(f.column, view_.boxValue(f.column));
  ClearForm();
  for (const auto& [column, v] : kept) view_.setBoxValue(column, v);
  if (!opening)
    for (const Field& f : def_.fields)
      if (f.clearedOnNew) view_.setBoxValue(f.column, *f.clearedOnNew);
  DataBeingEntered();
  addMode_ = true;
  // No key is proposed from a list that could not be read.
  if (def_.variant.proposeKey && !unread_) proposeKey(opening);
  else view_.focusControl(def_.key().box);
  markShown();
}

qint64 Entry::proposedKey(bool opening) const {
  const TableRows& t = rows_.rows();
  const QString keyCol = def_.key().column;
  if (def_.variant.proposeAfterLargestNumber) {
    qint64 largest = 0;
    QSqlQuery q = exec(bazaFirma(), QString("SELECT %1 FROM %2").arg(keyCol, def_.table));
    while (q.next()) largest = std::max(largest, value::leadingWhole(q.value(0).toString()));
    return largest + 1;
  }
  const qint64 below = def_.variant.openingProposalBelow;
  if (opening && below > 0) {
    // The largest key below the bound: keys from it up are passed over.
    const QVariant largest = t.maximum(keyCol, below);
    return largest.isValid() ? largest.toLongLong() + 1 : 1;
  }
  // The window's rows run in the list's order (its stored order when it has
  // none) as they were read, followed by the rows it added since: the last
  // of them is the row it added last, while that row stands.
  if (lastAdded_.isValid() && t.contains(keyCol, lastAdded_)) return lastAdded_.toLongLong() + 1;
  const std::optional<Row> lastRow = t.last();
  return lastRow ? t.value(*lastRow, keyCol).toLongLong() + 1 : 1;
}

void Entry::proposeKey(bool opening) {
  const QString keyCol = def_.key().column;
  const qint64 proposal = proposedKey(opening);
  const QVariant asStored = def_.keyKind == KeyKind::Text ? QVariant(QString::number(proposal)) : QVariant(proposal);
  if (rows_.rows().contains(keyCol, asStored)) msgBox(def_.texts.keyTaken, MsgIcon::Information);
  view_.setBoxValue(keyCol, QString::number(proposal));
  if (const Field* name = def_.field(def_.nameColumn)) view_.focusControl(name->box);
}

// ------------------------------------------------------------- key test

QString Entry::keyText() const { return view_.boxValue(def_.key().column).toString(); }

bool Entry::keyIsEmpty() const { return keyText().trimmed().isEmpty(); }

QVariant Entry::keyValue(bool* ok) const {
  const QString text = keyText();
  if (def_.keyKind == KeyKind::Number) {
    const std::optional<qint64> n = value::readWhole(text);
    *ok = n && *n >= def_.keyMin && *n <= def_.keyMax;
    return n ? QVariant(*n) : QVariant();
  }
  if (def_.keyKind == KeyKind::Date) {
    const QDate d = value::readDate(text.trimmed());
    *ok = d.isValid();
    return d.isValid() ? QVariant(d) : QVariant();
  }
  // A text key is tested and stored without its trailing blanks.
  const QString key = value::withoutTrailingBlanks(text);
  *ok = !key.isEmpty() && onlyAllowed(key, def_.key().allowed);
  return key;
}

void Entry::nameBoxEntered() {
  const Variant& v = def_.variant;
  if (def_.key().upperOnLeave) setBox(def_.key().column, keyText().toUpper());
  if (v.emptyKey != EmptyKey::Nothing && keyIsEmpty() && (addMode_ || v.emptyKeyInBrowse)) {
    if (v.emptyKey == EmptyKey::Refuse) {
      msgBox(def_.texts.emptyKey, MsgIcon::Information);
      view_.focusControl(def_.key().box);
      return;
    }
    view_.setBoxValue(def_.key().column, v.emptyKey == EmptyKey::SetBlank ? QStringLiteral(" ") : QStringLiteral("0"));
  }
  if (!addMode_) {
    if (!v.keyTestInBrowse || !rows_.hasCurrent()) return;
    bool found = false;
    const QVariant key = keyValue(&found);
    const int failed = rows_.rows().failedReads();
    if (found && key.isValid() && rows_.seek(def_.key().column, key)) return;
    if (rows_.rows().failedReads() > failed) {
      // A key that could not be looked up is no free key: the row shown
      // stays (a save then writes it), and the read's failure is told.
      PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, rows_.rows().lastError());
      return;
    }
    if (v.clearNameOnFreeKey) view_.setBoxValue(def_.nameColumn, QString());
    rows_.toPastLast();
    return;
  }
  if (v.emptyKeySkipsTest && keyIsEmpty()) return;
  bool ok = false;
  const QVariant key = keyValue(&ok);
  // A number key that is no whole number of its range, a date key that is
  // no date, is refused before it is tested or saved.
  if ((def_.keyKind == KeyKind::Number && !keyIsEmpty() && !ok) || (def_.keyKind == KeyKind::Date && !ok)) {
    msgBox(def_.texts.badKey, MsgIcon::Information);
    view_.focusControl(def_.key().box);
    return;
  }
  if (rows_.isEmpty()) {
    criterion_.clear();
    return;
  }
  const QString keyCol = def_.key().column;
  criterion_ = def_.keyKind == KeyKind::Date     ? QString("%1 = %2").arg(keyCol, value::criterionDate(key.toDate()))
               : def_.keyKind == KeyKind::Number ? QString("%1 = %2").arg(keyCol, keyText().trimmed())
                   : QString("%1 = '%2'").arg(keyCol, value::withoutTrailingBlanks(keyText()).replace("'", "''"));
  if (key.isValid() && rows_.rows().contains(keyCol, key)) {
    const QString title = def_.texts.duplicateTitle.isEmpty() ? criterion_ : def_.texts.duplicateTitle;
    msgBox(def_.texts.duplicate, def_.texts.duplicateIcon, title);
    view_.focusControl(def_.key().box);
    return;
  }
  if (v.clearNameOnFreeKey) view_.setBoxValue(def_.nameColumn, QString());
  for (const Field& f : def_.fields)
    if (f.freeKeyValue) view_.setBoxValue(f.column, *f.freeKeyValue);
  rows_.toFirst();
}

void Entry::boxEntered(const QString& column) {
  auto is = [&column](const QString& c) { return c.compare(column, Qt::CaseInsensitive) == 0; };
  if (is(def_.nameColumn)) nameBoxEntered();
  for (const RequiredBefore& r : def_.requiredBefore) {
    if (!is(r.entered) || !view_.boxValue(r.shown).toString().isEmpty()) continue;
    view_.setBoxValue(r.backTo, QString());
    view_.redraw();
    if (const Field* back = def_.field(r.backTo)) view_.focusControl(back->box);
    return;
  }
  for (const FillWhenEntered& w : def_.fillWhenEntered) {
    if (!is(w.entered) || !addMode_ || !view_.boxValue(w.target).toString().isEmpty() || !w.value) continue;
    view_.setBoxValue(w.target, w.value());
    view_.redraw();
  }
  const Field* f = def_.field(column);
  if (!f) return;
  if (f->emptyOnEnter) setBox(f->column, QString());
  if (!f->copyOnEnter.isEmpty()) {
    QString text = box(f->copyOnEnter);
    // A text typed for the display font, copied into a Latin box, is written
    // in Latin letters.
    const Field* from = def_.field(f->copyOnEnter);
    if (f->latin && from && !from->latin) text = cyr::toLatin(text);
    if (f->maxLength > 0) text = text.left(f->maxLength);
    setBox(f->column, text);
  }
  if (f->blankZero) {
    const std::optional<double> n = value::readNumber(box(f->column));
    if (n && *n == 0) setBox(f->column, QString());
  }
  if (def_.onBoxEntered) def_.onBoxEntered(*this, f->column);
}

void Entry::boxLeft(const QString& column) {
  const Field* f = def_.field(column);
  if (!f) return;
  if (!f->copyOnLeave.isEmpty()) {
    if (const Field* target = def_.field(f->copyOnLeave)) {
      QString text = view_.boxValue(column).toString();
      if (target->maxLength > 0) text = text.left(target->maxLength);
      view_.setBoxValue(target->column, text);
    }
  }
  if (f->upperOnLeave) setBox(f->column, box(f->column).toUpper());
  if (f->blankZero && box(f->column).isEmpty()) setBox(f->column, QStringLiteral("0"));
  if (!f->uniqueMessage.isEmpty() && addMode_ && rowHasValue(f->column, box(f->column))) {
    msgBox(f->uniqueMessage, MsgIcon::Question, f->uniqueTitle);
    view_.focusControl(f->box);
    return;
  }
  if (def_.onBoxLeft) def_.onBoxLeft(*this, f->column);
  for (const FieldLookup& l : def_.lookups)
    if (!l.nameOnly && l.column.compare(column, Qt::CaseInsensitive) == 0) lookUp(l, false);
}

bool Entry::lookUp(const FieldLookup& l, bool quiet) {
  const QString text = view_.boxValue(l.column).toString();
  const QString keyCol = quoteIdent(l.keyColumn);
  const QString table = quoteIdent(l.table);
  // A read that fails is told once (not when quiet: the row shown was
  // just read) and changes nothing: no box emptied, no list opened.
  auto failed = [quiet](const QSqlError& e) {
    if (!quiet) PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, e);
    return true;
  };
  if (l.onlyWhenRows) {
    QSqlQuery any = exec(bazaFirma(), QString("SELECT 1 FROM %1 LIMIT 1").arg(table));
    if (any.lastError().isValid()) return failed(any.lastError());
    if (!any.next()) return true;
  }
  const std::optional<qint64> whole = l.wholeKey ? value::readWhole(text.trimmed()) : std::nullopt;
  if (!text.isEmpty() && (!l.wholeKey || whole)) {
    // The key column compares texts as the table declares it; the text is
    // a bound value.
    const QString name = l.nameColumn.isEmpty() ? QStringLiteral("NULL") : quoteIdent(l.nameColumn);
    QSqlQuery q = exec(bazaFirma(), QString("SELECT %1, %2 FROM %3 WHERE %1 = ? LIMIT 1").arg(keyCol, name, table),
                       {l.wholeKey ? QVariant(*whole) : QVariant(text)});
    if (q.lastError().isValid()) return failed(q.lastError());
    if (q.next()) {
      if (l.takeStored) view_.setBoxValue(l.column, q.value(0).toString());
      if (!l.nameInto.isEmpty()) view_.setBoxValue(l.nameInto, q.value(1).toString());
      return true;
    }
  }
  if (quiet) {
    if (!l.nameInto.isEmpty()) view_.setBoxValue(l.nameInto, QString());
    return false;
  }
  if (!l.unknown.isEmpty()) msgBox(l.unknown, MsgIcon::Information);
  view_.setBoxValue(l.column, QString());
  if (!l.nameInto.isEmpty()) view_.setBoxValue(l.nameInto, QString());
  if (l.value != 0) view_.askList(l.caller, l.value, l.listWindow);
  else view_.openWindow(l.listWindow);
  return false;
}

// The names beside the looked-up boxes of a row shown: its own.
void Entry::showLookedUpNames() {
  for (const FieldLookup& l : def_.lookups)
    if (!l.nameInto.isEmpty()) lookUp(l, true);
}

void Entry::sideButton(const QString& name) {
  for (const SideButton& b : def_.sideButtons) {
    if (b.name != name) continue;
    for (Caller c : b.clears) firma().caller(c) = 0;
    if (b.value != 0) view_.askList(b.caller, b.value, b.window);
    else view_.openWindow(b.window);
    return;
  }
}

bool Entry::keyTakenByAnother(const QVariant& key, bool adding) const {
  if (!key.isValid() || key.isNull()) return false;
  const QString keyCol = def_.key().column;
  if (!adding) {
    // The row's own key is no other row's.
    const QVariant own = rows_.value(keyCol);
    if (def_.keyKind == KeyKind::Number ? own.toLongLong() == key.toLongLong()
                                        : value::withoutTrailingBlanks(own.toString())
                                                  .compare(key.toString(), Qt::CaseInsensitive) == 0)
      return false;
  }
  return rows_.rows().contains(keyCol, key);
}

bool Entry::rowHasValue(const QString& column, const QString& text) const {
  if (text.isEmpty() || rows_.isEmpty()) return false;
  return rows_.rows().contains(column, text);
}

QString Entry::box(const QString& column) const { return view_.boxValue(column).toString(); }

void Entry::setBox(const QString& column, const QString& text) { view_.setBoxValue(column, text); }

// ------------------------------------------------------------- save

bool Entry::hasRight(int level, const QString& refusal) const {
  if (firma().DozvoliKorisnik.level(def_.rights.field) >= level) return true;
  msgBox(refusal, MsgIcon::Information, def_.rights.title);
  return false;
}

bool Entry::hasRights(bool adding) const {
  auto refused = [adding](const Rights& r) {
    const int level = adding ? r.insert : r.update;
    if (firma().DozvoliKorisnik.level(r.field) >= level) return false;
    msgBox(adding ? r.insertRefused : r.updateRefused, MsgIcon::Information, r.title);
    return true;
  };
  for (const Rights& r : def_.furtherRights)
    if (refused(r)) return false;
  return !refused(def_.rights);
}

// An amount in the shown format with every place it holds, the rest as
// their codec gives them for typing over.
QString Entry::boxText(const value::Codec& c, const QVariant& stored) {
  if (c.type() == schema::ColType::Money) return value::exact(Money::fromDb(stored), 2);
  return c.editText(stored);
}

const value::Codec& Entry::codecOf(const Field& f) const {
  return value::codec(schema::columnType(def_.table, f.column));
}

QVariantMap Entry::boxesForWrite(bool withKey, bool* ok, const Field** bad) const {
  QVariantMap values;
  *ok = true;
  *bad = nullptr;
  for (const Field& f : def_.fields) {
    const bool isKey = &f == &def_.key();
    if ((isKey && !withKey) || f.display) continue;
    const QVariant box = view_.boxValue(f.column);
    if (!f.partOf.isEmpty()) {
      values.insert(f.partOf, values.value(f.partOf).toString() + box.toString());
      continue;
    }
    if (isKey) {
      const QString text = box.toString();
      if (text.isEmpty()) {
        values.insert(f.column, QVariant());  // the table's key refuses it
        continue;
      }
      bool keyOk = false;
      const QVariant key = keyValue(&keyOk);
      if (!keyOk) {
        *ok = false;
        *bad = &f;
        return {};
      }
      values.insert(f.column, key);
    } else if (f.check) {
      values.insert(f.column, value::yesNoToDb(box.toBool()));
    } else {
      // The text as the column's type stores it (a text column: as typed,
      // an empty box an empty text); an empty number box stores the value
      // the box is cleared to.
      const value::Codec& c = codecOf(f);
      QString typed = box.toString();
      if (c.type() != schema::ColType::Text && typed.trimmed().isEmpty()) typed = f.cleared;
      std::optional<QVariant> v = c.parse(typed);
      if (!v) {
        *ok = false;
        *bad = &f;
        return {};
      }
      if (c.type() == schema::ColType::Text && v->toString().isNull()) v = QVariant(QString(""));
      if (f.code && c.type() == schema::ColType::Text) v = QVariant(value::storedCode(v->toString()));
      if (f.blankStoresZero && (!v->isValid() || v->isNull())) v = c.store(QVariant(0));
      values.insert(f.column, *v);
    }
  }
  return values;
}

void Entry::showRowOrClear() {
  if (rows_.hasCurrent()) PopulateForm();
  else ClearForm();
}

bool Entry::save() {
  // The code lists' frame writes the row it shows here, tested as read in
  // its statement (common/core/db/write_note.h).
  const writenote::Framed framed;
  const bool adding = addMode_;
  // In browse state with no current row there is nothing to change.
  if (!adding && !rows_.hasCurrent()) return false;
  if (def_.validate && !def_.validate(view_)) return false;
  if (!hasRights(adding)) {
    if (def_.variant.refusedSaveEndsEntry) {
      ResetButtons();
      addMode_ = false;
    }
    return false;
  }

  if (!def_.requiredColumn.isEmpty() && view_.boxValue(def_.requiredColumn).toString().isEmpty()) {
    // Nothing is written.  A new row that was being typed is dropped, so that
    // the boxes show the row a next save would change.
    ResetButtons();
    // A list that reads itself again after every save shows its first row.
    if (def_.variant.rereadAfterSave) RefreshForm();
    else if (adding) showRowOrClear();
    addMode_ = false;
    return false;
  }

  bool ok = false;
  const Field* bad = nullptr;
  QVariantMap values = boxesForWrite(adding || def_.variant.keyWrittenOnUpdate, &ok, &bad);
  if (!ok) {
    const bool dateBox = bad && codecOf(*bad).type() == schema::ColType::Date;
    QString text = bad == &def_.key()             ? def_.texts.badKey
                   : bad && !bad->badNumber.isEmpty() ? bad->badNumber
                   : dateBox                          ? def_.texts.badDate
                                                      : def_.texts.badNumber;
    if (bad && text.contains("%1")) {
      // The message names the box by its caption.
      QString name = bad->label.trimmed();
      while (name.endsWith(':')) name.chop(1);
      text = text.arg(name.trimmed());
    }
    msgBox(text, MsgIcon::Information);
    view_.focusControl(bad ? bad->box : def_.key().box);
    return false;
  }

  if (def_.variant.duplicateRefusedAtSave && keyTakenByAnother(values.value(def_.key().column), adding)) {
    refuseTakenKey();
    return false;
  }
  for (auto it = def_.writtenAlways.constBegin(); it != def_.writtenAlways.constEnd(); ++it)
    values.insert(it.key(), it.value());
  DbError err;
  // A list that could not be read when the window opened is read now, for
  // the row to go into.
  if (!rows_.isOpen()) rows_.open(bazaFirma(), def_.table, def_.orderBy);
  bool written = false;
  if (def_.checkWrite) {
    // The checks and the write in one transaction.
    const QSqlDatabase db = bazaFirma();
    const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
      if (Result c = def_.checkWrite(db, values); !c) return c;
      written = adding ? rows_.insert(values, &err) : rows_.update(values, &err);
      return written ? Result::ok() : Result::dbError(std::vector<DbError>{err});
    });
    if (r.isRefused()) {
      reportResult(r);
      const Field* f = r.focus().isEmpty() ? nullptr : def_.field(r.focus());
      view_.focusControl(f ? f->box : def_.key().box);
      return false;
    }
    if (!r) {
      // The transaction or its commit failed (a lost connection among
      // them): nothing stands written, and the message tells why.
      written = false;
      if (!r.errors().empty()) err = r.errors().front();
    }
  } else {
    written = adding ? rows_.insert(values, &err) : rows_.update(values, &err);
  }
  if (!written && isChangedElsewhere(err)) {
    // Another station changed or deleted the row since it was read: what
    // is stored now shows, and nothing typed writes over it.
    readAgainAfterRefusal(kTitleGreskaZapisuvanje, true);
    return false;
  }
  if (written) {
    visit_.savedDuringVisit = true;
    if (adding) visit_.addedDuringVisit = true;
    visit_.lastSaved = rows_.currentRow();
    if (adding) lastAdded_ = rows_.value(def_.key().column);
    if (!def_.texts.saved.isEmpty()) msgBox(def_.texts.saved, MsgIcon::Information);
    RefreshForm();
  } else {
    // A key another station stored since the key test is refused in the
    // key test's own words, the focus in the key box; the engine's text is
    // no news to the user.
    const bool keyTaken = adding && err.kind == DbErrorKind::Duplicate && !def_.texts.duplicate.isEmpty();
    if (keyTaken) refuseTakenKey();
    else PrikaziGreskiBaza(kTitleGreskaZapisuvanje, kLabelGreskaBroj, std::vector<DbError>{err});
    if (def_.variant.failedSaveDropsHandBack) visit_.lastSaved = PickRow();
    // Nothing was written: the boxes that keep what was typed stay in entry
    // state, so that nothing looks stored that is not, and the next save
    // writes it again.  So does every window when the database could not
    // be reached (a lost connection, a lock held, a full disk): what was
    // typed is not dropped for it.  Nor for a key another station took
    // meanwhile: the user changes the key and saves what was typed.
    const bool reached = err.kind != DbErrorKind::ConnectionLost && err.kind != DbErrorKind::Busy &&
                         err.kind != DbErrorKind::DiskFull && err.kind != DbErrorKind::ReadOnly;
    if (def_.variant.afterFailedSave == AfterFailedSave::KeepTyped || !reached || keyTaken) {
      DataBeingEntered();
      if (keyTaken) view_.focusControl(def_.key().box);
      return false;
    }
    showRowOrClear();
    if (keyTaken) view_.focusControl(def_.key().box);
  }
  ResetButtons();
  addMode_ = false;
  return written;
}

void Entry::refuseTakenKey() {
  const QString title = def_.texts.duplicateTitle.isEmpty() ? criterion_ : def_.texts.duplicateTitle;
  msgBox(def_.texts.duplicate, def_.texts.duplicateIcon, title);
  view_.focusControl(def_.key().box);
}

// ------------------------------------------------------------- delete

bool Entry::remove() {
  if (state_ != State::Browse) return false;
  if (!rows_.hasCurrent()) return false;  // nothing to delete
  for (const Rights& r : def_.furtherRights)
    if (firma().DozvoliKorisnik.level(r.field) < r.remove) {
      msgBox(r.removeRefused, MsgIcon::Information, r.title);
      return false;
    }
  if (!hasRight(def_.rights.remove, def_.rights.removeRefused)) return false;
  if (!askYesNo(def_.texts.deleteQuestion)) return false;
  if (const std::optional<QString> why = referenceTo(rows_.value(def_.key().column))) {
    msgBox(*why, MsgIcon::Information);
    return false;
  }
  if (def_.refuseDelete) {
    if (const std::optional<QString> why = def_.refuseDelete(rows_.currentRow())) {
      msgBox(*why, MsgIcon::Information);
      return false;
    }
  }
  DbError err;
  if (!rows_.removeCurrent(&err)) {
    if (isChangedElsewhere(err)) readAgainAfterRefusal(kTitleGreskaBrisenje, false);
    else PrikaziGreskiBaza(kTitleGreskaBrisenje, kLabelGreskaBroj, std::vector<DbError>{err});
    return false;
  }
  if (rows_.isEmpty()) {
    rows_.toBeforeFirst();
    if (def_.variant.whenEmptied == WhenEmptied::ClearBoxes) ClearForm();
    return true;
  }
  // The row after the deleted one; after the last row, per setting.
  if (def_.variant.deleteShowsFirstRow) {
    rows_.toFirst();
  } else if (!rows_.hasCurrent()) {
    if (def_.variant.afterDeletingLast == AfterDeletingLast::PreviousRow) rows_.toLast();
    else rows_.toFirst();
  }
  PopulateForm();
  return true;
}

std::optional<QString> Entry::referenceTo(const QVariant& key) const {
  QStringList users;
  for (const Reference& r : def_.referencedBy) {
    const QString col = quoteIdent(r.column);
    // A text column holding the code is compared with the code's text.
    const QString cond = r.asText ? QString("TRIM(%1) = ?").arg(col) : QString("%1 = ?").arg(col);
    const QVariant bound = r.asText ? QVariant(key.toString()) : key;
    QSqlQuery q(bazaFirma());
    if (Result res = run(q, QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(quoteIdent(r.table), cond), {bound},
                         kTitleGreskaCitanje);
        !res)
      return res.message();
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    if (n > 0) users << QString("%1 (%2)").arg(r.what).arg(n);
  }
  if (users.isEmpty()) return std::nullopt;
  return def_.texts.inUse.arg(key.toString(), users.join(", "));
}

// ------------------------------------------------------------- exit

bool Entry::exitOrCancel() {
  if (state_ == State::Entry) {
    ResetButtons();
    ClearForm();
    const bool stays = def_.variant.cancelKeepsBeforeFirst && rows_.place() == TableCursor::Place::BeforeFirst;
    if (!stays && rows_.toFirst()) PopulateForm();
    addMode_ = false;
    return false;
  }
  visit_.onScreen = boxesAsRow();
  rows_.close();
  return true;
}

PickRow Entry::boxesAsRow() const {
  QVariantMap m;
  for (const Field& f : def_.fields) {
    if (f.display) continue;
    const QVariant v = view_.boxValue(f.column);
    m.insert(f.column, f.check ? value::yesNoToDb(v.toBool()) : QVariant(v.toString()));
  }
  return PickRow(m);
}

void Entry::markShown() {
  shown_ = boxesAsRow();
  const QSqlDatabase db = bazaFirma();
  readOn_ = db.connectionName();
  readOpening_ = connectionOpening(readOn_);
  readVersion_ = db.isOpen() && !Dialect::of(db).isServer() ? fileVersion(db) : FileVersion{};
  readWriters_ = Transaction::writersBegun(readOn_);
}

// ------------------------------------------------------------- kept as stored

QStringList Entry::noticeColumns() const {
  const Field& k = def_.key();
  return {k.partOf.isEmpty() ? k.column : k.partOf};
}

bool Entry::namedBy(const QString& payload) const {
  // A row's key may change: any row of the table has the row shown compared.
  return payload.startsWith(def_.table.toLower() + QLatin1Char('|'));
}

bool Entry::noWriterSinceRead(const QSqlDatabase& db) const {
  return readOn_ == db.connectionName() && readWriters_ == Transaction::writersBegun(db.connectionName());
}

Result Entry::readAgainIfChanged(const QSqlDatabase& db, bool* changed,
                                 const std::function<void(const QSqlDatabase&)>&) {
  *changed = false;
  if (addMode_ || !rows_.isOpen() || !rows_.hasCurrent() || hasUnsavedEntry()) return Result::ok();
  // A file that nobody wrote since the row was read holds it as read.
  if (!Dialect::of(db).isServer() && readOn_ == db.connectionName() &&
      readOpening_ == connectionOpening(db.connectionName())) {
    const FileVersion now = fileVersion(db);
    if (now.known() && now == readVersion_) return Result::ok();
  }
  const Row was = *rows_.current();
  const int failed = rows_.rows().failedReads();
  const std::optional<Row> now = rows_.rows().reread(was);
  if (rows_.rows().failedReads() > failed) return Result::dbError(rows_.rows().lastError(), kTitleGreskaCitanje);
  if (now && now->values == was.values) {
    markShown();
    return Result::ok();
  }
  *changed = true;
  showAsStored(was, now);
  return Result::ok();
}

bool Entry::showStoredRow() {
  if (!rows_.hasCurrent()) return true;
  const Row was = *rows_.current();
  const int failed = rows_.rows().failedReads();
  const std::optional<Row> now = rows_.rows().reread(was);
  if (rows_.rows().failedReads() > failed) {
    PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, rows_.rows().lastError());
    return false;
  }
  showAsStored(was, now);
  return true;
}

void Entry::showAsStored(const Row& was, const std::optional<Row>& now) {
  ResetButtons();
  addMode_ = false;
  ClearForm();
  if (now) {
    rows_.moveTo(*now);
  } else if (std::optional<Row> after = rows_.rows().after(was)) {
    // The deleted row still marks its place in the order.
    rows_.moveTo(*after);
  } else if (std::optional<Row> before = rows_.rows().before(was)) {
    rows_.moveTo(*before);
  } else {
    rows_.toBeforeFirst();
    return;
  }
  PopulateForm();
}

void Entry::readAgainAfterRefusal(const QString& title, bool typed) {
  if (!showStoredRow()) {
    // Not even read: what was typed stays for the next save.
    DataBeingEntered();
    return;
  }
  msgBox(QString::fromLatin1(kMsgRowReadAgain), MsgIcon::Critical, title);
  view_.rowReadAgain(typed);
}

bool Entry::hasUnsavedEntry() const {
  const PickRow now = boxesAsRow();
  for (const Field& f : def_.fields)
    if (now.value(f.column) != shown_.value(f.column)) return true;
  return false;
}

// ------------------------------------------------------------- def

const Field* EntryDef::field(const QString& column) const {
  for (const Field& f : fields)
    if (f.column.compare(column, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

}  // namespace dx::codelist
