#pragma once
// Customs of an import receipt: the amounts of the customs declaration per
// customs group (duty, import VAT, other customs costs), the lines assigned
// to groups, and the spread of each group's amounts over its lines in
// proportion to value: matRabatIzn = duty + costs per unit, matDanok = VAT
// per unit.  Groups are kept by their number; lines are written by their
// line number.
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/receipt.h"

namespace dx::materials {

struct CustomsGroup {
  Money carina;
  Money ddv;
  Money trosoci;
};

inline constexpr int kMaxCustomsGroup = 99;
inline constexpr const char* kMsgCustomsAmount = "Molam vnesete Iznos na CARINA  i / ili  DDV";
inline constexpr const char* kTitleCustomsAmount = "NEPRAVILEN  IZNOS!";

// The groups of one opening of the customs window.
class CustomsGroups {
 public:
  // A group needs a duty or an import VAT of at least 1; other costs alone
  // are not enough.
  static bool acceptable(const CustomsGroup& g);
  // Saves the group under its number (1 to 99), replacing what the number
  // held; false when it is not acceptable or the number is out of range.
  bool save(int number, const CustomsGroup& g);
  bool remove(int number);
  const std::map<int, CustomsGroup>& groups() const { return groups_; }
  const CustomsGroup* find(int number) const;
  CustomsGroup totals() const;
  // The number proposed for the next group: one above the highest.
  int nextNumber() const;

 private:
  std::map<int, CustomsGroup> groups_;
};

struct CustomsLine {
  int stavka = 0;
  QString artikal;
  QString opis;
  double kolicina = 0;
  Money cena;
  int group = 1;
  // After a distribution: the shares per unit.
  Money carina, ddv, trosoci;
};

// The receipt's lines in line order, each in group 1 (lines whose article
// is missing from dArtikal too, without a description).
ResultOf<std::vector<CustomsLine>> readCustomsLines(const QSqlDatabase& db, const DocKey& receipt);

// Works out the shares of every line: with V(g) the sum of the group's line
// values (each price x quantity to four decimals), a share is
// A x ((P x Q) / V(g)) / Q for each amount A of the line's group, exact to
// the ten-thousandth (a half to the even one); beyond the range of money, and
// for every line of a group worth more than money holds, the overflow.  A
// line of quantity 0, of a group worth 0 or of a group that was not saved
// gets 0.
void distributeCustoms(std::vector<CustomsLine>& lines, const CustomsGroups& groups);

// Writes the shares into the lines by line number in one transaction: it
// rewrites stored lines, so it needs the change level (3) of the receipts,
// and is refused for a posted receipt and when a line's date lies in a
// locked month.  `area`: whose access level it needs.  A share beyond the
// range of money is refused (doc::amountOverflow) and nothing is written.
Result writeCustoms(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt,
                    const std::vector<CustomsLine>& lines, const QString& vidNalog, const QString& profil,
                    const DocRights& area = kReceiptRights);

}  // namespace dx::materials
