#pragma once
// What the payment-order window reads when it opens, and its saved orders.
//
// The window reads its lists once, whatever asked for it: the banks, the
// partners, the payment codes, the budget users' accounts, the revenue
// codes, the payment accounts and the saved orders.  Its look-ups search
// these copies; rows added elsewhere while it is open are found after it is
// opened again (the entry-window buttons read their list again).  On a
// server the partners are taken again only when they were written since the
// program last read them (the server's count of their writes): until then
// the copy read last is the one a read would give.
//
// A saved order is one row of Virmani: the name, the kind and the texts of
// its form's boxes as they stood.  A save appends a row (a name may be saved
// any number of times); the delete removes the first row of the name and
// kind in the order the rows were added, among those the window knows.
// Rights (dozVirmani): saving 2, deleting 4.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"
#include "payments/core/order_form.h"

namespace dx::payments {

inline constexpr const char* kMsgNoRightsSave = "Nemate dozvola za zapisuvanje na virmani !!!";
inline constexpr const char* kMsgNoRightsDelete = "Nemate dozvola za brisenje na virmani !!!";
inline constexpr const char* kMsgNotSaved = "Takov virman ne e prethodno zapisan ???";

struct PartnerRow {
  QString ime, adresa, ziro, danBroj;
  qint64 banka = 0;
};

struct SavedOrderRef {
  qint64 id = 0;
  QString opis, vid;
};

using Partners = std::vector<std::pair<qint64, PartnerRow>>;

struct OrderLists {
  // By dobKluc, in its order (the first row of a code where there are two);
  // never null once read.
  std::shared_ptr<const Partners> partners = std::make_shared<const Partners>();
  const PartnerRow* partner(qint64 key) const;
  QHash<qint64, QString> banks;        // banIme by banKluc
  QHash<qint64, QString> sifri;        // virSifraOpis by virSifra
  int budzet = 0, prihod = 0, smetki = 0;  // rows read, looked up by nobody
  std::vector<SavedOrderRef> saved;    // in the order they were added
};

// Reads the seven lists.
ResultOf<OrderLists> readOrderLists(const QSqlDatabase& db);
// Reads the payment codes again (after their entry window was shown).
Result rereadCodes(const QSqlDatabase& db, OrderLists& lists);
Result rereadPartners(const QSqlDatabase& db, OrderLists& lists);

// A box's text as the code it names: digits, blanks around them let go;
// nullopt for anything else (such a code is never found).
std::optional<qint64> codeOf(const QString& text);

// Appends the order of `form` from `boxes` under `name`, and records it in
// `lists`.  A name that is empty or a single blank saves nothing
// (ResultOf false).  PP30 keeps an empty second reference as one blank and
// an empty receiver's address as one blank (the box too).
ResultOf<bool> saveOrder(const QSqlDatabase& db, const RightsRow& rights, const QString& name, OrderForm form,
                         Boxes& boxes, OrderLists& lists);
// Deletes the first saved order of `name` and the kind of `form` the window
// knows.  False (nothing deleted) when there is none.
ResultOf<bool> deleteOrder(const QSqlDatabase& db, const RightsRow& rights, const QString& name, OrderForm form,
                           OrderLists& lists);
// The boxes a saved row (column -> text) of its kind loads: txtOpisVirman
// and each box its form saves the row from.
Boxes loadedBoxes(OrderForm form, const QHash<QString, QString>& row);

}  // namespace dx::payments
