#include "app/core/menu.h"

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
