#pragma once
// "Kontrola Dizivevaz vo Materijalno": the journals of one journal kind with
// lines on an account prefix in a period, each against the stock documents
// of a store posted under its number (the documents of every document kind
// below 80 that posts under that journal kind).  Listed: every journal whose
// amount on the chosen side differs from its documents' value by more than
// the tolerance, and every journal without a document.
//
//   ResultOf<VevEzaFilter> f = vevEzaFilter(boxes, MatValue::V660, Side::Pobaruva);
//   ResultOf<VevEzaResult> r = readVevEza(bazaFirma(), f.value);
//
// This window's sums: the 751 value is the price without VAT, the 260 value
// the VAT at the line's rate on that price.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "finance/reconcile/core/mat_fin.h"

namespace dx::reconcile {

inline constexpr const char* kVevEzaTitle = "Kontrola Dizivevaz vo Materijalno";
inline constexpr const char* kTemplateVevEza = "j:\\Dizivevaz\\crVevEza.rpt";
inline constexpr const char* kMsgNemaSintetika = "Molam odberete sinteticko konto !!!";
inline constexpr const char* kMsgNemaVidNalog = "Molam odberete vid na nalog !!!";
inline constexpr const char* kTitleNemaVidNalog = "Pogresen vid nalog";
// The account box holds a prefix of at most three characters.
inline constexpr int kVevEzaKontoLength = 3;

// The value of a document group in this window's rule.
Money vevEzaValue(MatValue v, int vidDok, const MatFinSums& s);
// The side and value an account's first three characters choose; nullopt
// for the others, which leave the choice as it is.
std::optional<std::pair<Side, MatValue>> vevEzaChoice(const QString& konto);

struct VevEzaBoxes {
  QString konto, vidNalog, magacin, datPoc, datZav, razlika;
};
struct VevEzaFilter {
  QString konto, vidNalog;
  qint64 magacin = 0;
  QDate od, doo;
  Money razlika;
  MatValue value = MatValue::V660;
  Side side = Side::Pobaruva;
};
// The boxes read: a store that is no whole number, a period bound that is
// no date, a tolerance that is no number or below 0 refused.
ResultOf<VevEzaFilter> vevEzaFilter(const VevEzaBoxes& b, MatValue v, Side side);

struct VevEzaRow {
  qint64 nalBroj = 0;
  Money journal, document;
  bool found = false;
  int vidDok = 0;
  QString brojDok;
  qint64 partner = 0;
  Money razlika() const { return journal - document; }
  bool showsDocument() const { return found && !document.isZero(); }
};

struct VevEzaResult {
  std::vector<int> kinds;        // the document kinds compared
  std::vector<VevEzaRow> rows;   // the listed journals, in the order of their numbers
  Money journals, documents;     // every journal; the documents found for them
  Money saldo() const { return documents - journals; }
  bool anyAmount() const { return !journals.isZero() || !documents.isZero(); }
};
ResultOf<VevEzaResult> readVevEza(const QSqlDatabase& db, const VevEzaFilter& f);

// ---- the print -----------------------------------------------------------------

struct VevEzaPrint {
  VevEzaBoxes boxes;
  QString imeMagacin;
  MatValue value = MatValue::V660;
  Side side = Side::Pobaruva;
  QString vlez, saldo, izlez;  // the totals as shown
};
report::Params vevEzaNaslov(const VevEzaPrint& p);
std::vector<report::Params> vevEzaRows(const VevEzaResult& r, const QString& vidNalog);

}  // namespace dx::reconcile
