#pragma once
// The frame every posting procedure of the posting window follows: one
// stock document becomes one journal (kind, number, lines from 1).
//
//   - the journal number: the value of the document number's leading digits,
//     or the composed number of the profiles that compose it (one rule with
//     the posted guard of the document windows, materials/core/journal_number.h);
//   - the zero-purchase-price checks A (group below 1000) and B (A, or under
//     ProfilPelmora every group but 703);
//   - each line's amount rounded by itself to whole denars, a half up
//     (Money::zaokruzi), then negated on the same side when the procedure
//     honours Storno and it is on;
//   - the balancing line of the debits less the credits: a credit on 76904
//     "Usloglasuvawe nalog" (the document number), a debit on 46903
//     "Usoglasuvawe nalog" (the number's value); never negated; every
//     journal of the frame gets it where its rounded lines leave one, a
//     procedure calls balance() to name the line's unit;
//   - the tariff tables, 0 to 30 (0 to 10 where a procedure says so).
//
// A procedure adds its lines through a Frame and returns ok, or a refusal
// whose message names why the document was left out; the run writes the
// journal through the journal writer, the document in one transaction.
//
//   Result kniziNesto(Frame& f) {
//     Money vkupno;
//     for (const DocRow& r : f.rows()) vkupno += r.prodazna.times(r.kolicina);
//     f.addIfNotZero(Side::Debit, "66300", "Stoka vo prodavnica", vkupno);
//     f.balance();
//     return Result::ok();
//   }
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "posting/core/posting_context.h"

namespace dx::posting {

enum class Side { Debit, Credit };
enum class NumberRule { Value, Composed };
enum class ZeroCheck { None, Stock, Group703 };  // none, check A, check B

// The highest tariff of the frame's tables.
inline constexpr int kMaxTariff = 30;
using TariffTable = std::array<Money, kMaxTariff + 1>;

// The journal number of a document by the rule, in the profile.
qint64 journalNumberFor(const QString& brojDok, NumberRule rule, const QString& profil);

// True when a line of the rows fails the check (the document is refused).
bool failsZeroCheck(const std::vector<DocRow>& rows, ZeroCheck check, const QString& profil);

// The account of a tariff: the stem followed by the tariff's last digit
// (tariff 10 gives "74000"), or by the whole tariff (tariff 10 gives
// "664010").
QString lastDigitAccount(const char* stem, int tariff);
QString wholeTariffAccount(const char* stem, int tariff);

// A line's columns beyond the account, text, side and amount.
struct LineOpts {
  qint64 partner = 1;
  qint64 patnik = 0;
  bool dueDate = true;           // nalDatDos: the due date, else the document date
  std::optional<QString> dokument;  // nalDokument: the document number unless given
  bool round = true;             // false: the amount as it stands, four decimals
  Money devDolzi;                // the currency amount of the line, as given
};

// A partner's name and posting code (dDobkup), nullopt when it has no row.
struct PartnerRow {
  QString ime;
  qint64 rabat2 = 0;
};
ResultOf<std::optional<PartnerRow>> readPartner(const QSqlDatabase& db, qint64 partner);

class Frame {
 public:
  // `honoursStorno`: whether the procedure stores negated amounts when the
  // context's Storno is on.
  Frame(const QSqlDatabase& db, PostingContext& ctx, const std::vector<DocRow>& rows, bool honoursStorno);

  const QSqlDatabase& db() const { return db_; }
  PostingContext& ctx() { return ctx_; }
  const PostingContext& ctx() const { return ctx_; }
  const std::vector<DocRow>& rows() const { return rows_; }
  const DocRow& head() const { return rows_.front(); }

  // Writes a line: the amount rounded (LineOpts::round), stored negated
  // under Storno when the procedure honours it.  Returns the rounded amount
  // before any negation: the value a procedure goes on with.
  Money add(Side side, const QString& konto, const QString& opis, Money amount, const LineOpts& opts = {});
  // The same, only when the amount before rounding is not 0; otherwise the
  // amount unchanged.
  Money addIfNotZero(Side side, const QString& konto, const QString& opis, Money amount, const LineOpts& opts = {});

  // The balancing line of the lines written, on the document date, unit
  // `patnik` (the default: 50 with StokaPoGrupa, else 0).
  void balance(std::optional<qint64> patnik = std::nullopt);
  // The balancing the journal is written with: balance()'s, or its default
  // when the procedure named none.
  finance::Balancing balancing() const;

  // The journal as written so far, under the context's kind and number.
  finance::Journal journal() const;
  bool storno() const { return honoursStorno_ && ctx_.Storno; }

  // The document's partner (the context's PartnerDok) as readPartner()
  // gives it: read here, or as the caller read it with the lines
  // (knowPartner(), the row of `partner`).
  ResultOf<std::optional<PartnerRow>> partner();
  void knowPartner(qint64 partner, std::optional<PartnerRow> row) { partner_.emplace(partner, std::move(row)); }
  void setHonoursStorno(bool on) { honoursStorno_ = on; }

 private:
  QSqlDatabase db_;
  PostingContext& ctx_;
  const std::vector<DocRow>& rows_;
  bool honoursStorno_;
  std::vector<finance::JournalLine> lines_;
  std::optional<finance::Balancing> balancing_;
  std::optional<std::pair<qint64, std::optional<PartnerRow>>> partner_;
  finance::Balancing balancingOn(std::optional<qint64> patnik) const;
};

// ---- refusals that name the document ---------------------------------------------

enum class DocRefusal {
  ZeroPrice = 1,  // a line with purchase price 0
  NoPartner,      // the document's partner is not in dDobkup
  Tariff,         // a tariff outside the procedure's table
  NoLine,         // revenue or VAT of a tariff that no account takes
  Store,          // a store outside the tables, or without a stock account
  Group,          // an article group below 1 where groups choose the lines
  Empty,          // a column without a value
};

// Refused when a line lacks a value the postings read.
Result checkEmptyColumns(const std::vector<DocRow>& rows);
// Refused when a row's tariff lies outside 0 .. `highest`.
Result checkTariffRange(const std::vector<DocRow>& rows, int highest);
// Refused when a tariff outside 1 to 10 has revenue or VAT in the tables.
Result checkTariffsReachLines(const QString& brojDok, const TariffTable& revenue, const TariffTable& vat);


}  // namespace dx::posting
