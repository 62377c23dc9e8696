#include "app/core/menu.h"

#include <QSet>

#include "common/core/messages.h"
#include "common/core/session.h"

namespace dx::app {

namespace {
DispatchHost& host() {
  static DispatchHost h;
  return h;
}
}  // namespace

void setDispatchHost(DispatchHost h) { host() = std::move(h); }
const DispatchHost& dispatchHost() { return host(); }

const MenuEntry* findMenuEntry(const QString& control) {
  for (const MenuEntry& e : menuEntries())
    if (control == QLatin1String(e.control)) return &e;
  for (const MenuEntry& e : dispatchEntries())
    if (control == QLatin1String(e.control)) return &e;
  return nullptr;
}

bool refuses(RightsTest test, int level) {
  switch (test) {
    case RightsTest::None: return false;
    case RightsTest::Zero: return level == 0;
    case RightsTest::Below2: return level < 2;
    case RightsTest::Below4: return level < 4;
  }
  return true;
}

bool showWindow(const QString& window) { return host().showWindow ? host().showWindow(window) : false; }

static bool show(const QString& window) {
  return host().showWindow ? host().showWindow(window) : false;
}

Outcome dispatch(const MenuEntry& e) {
  const bool noCompany = firma().PatekaFirma.isEmpty();
  switch (e.kind) {
    case MenuKind::Submenu:
    case MenuKind::NoAction:
      return Outcome::Nothing;
    case MenuKind::Exit:
      if (host().exitProgram) host().exitProgram();
      return Outcome::Exit;
    case MenuKind::Unconditional:
      return show(e.target) ? Outcome::Shown : Outcome::NotAvailable;
    case MenuKind::External:
      // The stand-ins for the external programs change the company database,
      // so they need an open company.
      if (noCompany) {
        show("frmFirma");
        return Outcome::CompanyWindow;
      }
      if (host().startProgram) host().startProgram(e.target);
      return Outcome::Started;
    case MenuKind::CompanyOnly:
      if (noCompany) {
        show("frmFirma");
        return Outcome::CompanyWindow;
      }
      return show(e.target) ? Outcome::Shown : Outcome::NotAvailable;
    case MenuKind::Rights: {
      if (noCompany) {
        show("frmFirma");
        return Outcome::CompanyWindow;
      }
      const int level = firma().DozvoliKorisnik.level(e.field);
      if (refuses(e.test, level)) {
        msgBox(refusalText(e.refusal), MsgIcon::Information);
        return Outcome::Refused;
      }
      return show(e.target) ? Outcome::Shown : Outcome::NotAvailable;
    }
  }
  return Outcome::Nothing;
}

Outcome dispatch(const QString& control) {
  const MenuEntry* e = findMenuEntry(control);
  return e ? dispatch(*e) : Outcome::Nothing;
}

bool isShown(const MenuEntry& e, bool showHidden) { return showHidden || e.status != MenuStatus::Hidden; }

void refreshMenu() {
  if (host().refreshMenu) host().refreshMenu();
}

QChar accessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1].toLower();
    ++i;  // "&&" is a plain "&"
  }
  return {};
}

QString shownCaption(const MenuEntry& e, bool showHidden) {
  const QString stored = QString::fromLatin1(e.caption);
  if (!showHidden || e.status != MenuStatus::Hidden) return stored;
  const std::span<const MenuEntry> all = menuEntries();
  const auto at = static_cast<std::size_t>(&e - all.data());
  if (at >= all.size()) return stored;
  // The entry's siblings: the entries of its depth under the same parent.
  std::size_t first = at, last = at;
  while (first > 0 && all[first - 1].depth >= e.depth) --first;
  while (last + 1 < all.size() && all[last + 1].depth >= e.depth) ++last;
  auto isSibling = [&](std::size_t i) { return all[i].depth == e.depth; };
  // The letters of the siblings in sight by default are theirs; the hidden
  // ones, in menu order, keep theirs where it is free, else take one.
  QSet<QChar> taken;
  for (std::size_t i = first; i <= last; ++i)
    if (isSibling(i) && all[i].status != MenuStatus::Hidden) taken.insert(accessKey(QString::fromLatin1(all[i].caption)));
  for (std::size_t i = first; i <= last; ++i) {
    if (!isSibling(i) || all[i].status != MenuStatus::Hidden) continue;
    const QString caption = QString::fromLatin1(all[i].caption);
    const QChar own = accessKey(caption);
    QString shown = caption;
    if (own.isNull() || taken.contains(own)) {
      QString plain = caption;
      if (const qsizetype mark = caption.indexOf('&'); mark >= 0) plain.remove(mark, 1);
      for (qsizetype c = 0; c < plain.size(); ++c) {
        if (!plain[c].isLetterOrNumber() || taken.contains(plain[c].toLower())) continue;
        shown = QString(plain).insert(c, '&');
        break;
      }
    }
    taken.insert(accessKey(shown));
    if (i == at) return shown;
  }
  return stored;
}

bool isChoosable(const MenuEntry& e, bool showHidden) {
  // An item of a hidden submenu stays where it is, out of sight with its
  // submenu, and is enabled like any other once its window is built.
  if (!showHidden && (e.status == MenuStatus::Hidden || e.status == MenuStatus::Unavailable)) return false;
  switch (e.kind) {
    case MenuKind::Rights:
    case MenuKind::CompanyOnly:
    case MenuKind::Unconditional:
      return host().windowAvailable && host().windowAvailable(e.target);
    case MenuKind::NoAction:
      return false;
    default:
      return true;
  }
}

}  // namespace dx::app
