#pragma once
// The journal as a document of lines, for the tests of the document model.
#include "common/core/doc/document.h"
#include "common/core/money.h"

namespace document_test {

using namespace dx;
using namespace dx::doc;

inline Money den(double d) { return Money::fromDouble(d); }

inline DocumentDef journalDef() {
  DocumentDef def;
  def.table = "dNalog";
  def.keyColumns = {"nalVid", "nalBroj"};
  def.lineColumn = "nalStavka";
  def.headColumns = {"nalDatum"};
  def.lineColumns = {"nalKonto", "nalPartner", "nalOpis", "nalDolzi", "nalPobaruva", "nalDeviza"};
  def.blankLine = {{"nalPartner", 1}, {"nalDolzi", 0}, {"nalPobaruva", 0}, {"nalDeviza", "MKD"}};
  def.totals = {{"dolzi", "nalDolzi", {}}, {"pobaruva", "nalPobaruva", {}}};
  def.balance = {"dolzi", "pobaruva"};
  def.order = LineOrder::NewestFirst;
  return def;
}

inline Line journalLine(const Document& doc, const QString& konto, double dolzi, double pobaruva, const QString& opis = {}) {
  Line l = doc.blankLine();
  l.set("nalKonto", konto);
  l.set("nalOpis", opis);
  l.set("nalDolzi", den(dolzi).toDb());
  l.set("nalPobaruva", den(pobaruva).toDb());
  return l;
}

}  // namespace document_test
