#pragma once
// The company as the payroll's papers and files name it, against partner 1:
// the company's payroll data (dFirma) and the company's own partner row each
// hold the company's fields, every one different, as in a company whose
// partner 1 still holds what the new company gave it.  The texts a prepared
// report shows, to look the payer up in.
#include <QRegularExpression>
#include <QStringList>
#include <map>

#include "common/core/cyrillic.h"
#include "common/core/report/report_data.h"
#include "pay_fixture.h"

namespace payerfix {

// The company's fields as {company.<field>} names them: the payroll's
// company, and partner 1.
inline const std::map<QString, QString>& payroll() {
  static const std::map<QString, QString> m{
      {"name", "Dumarix Plata DOOEL"}, {"address", "Partizanska 12a"}, {"place", "1000 Skopje"},
      {"taxNumber", "4030999123456"},  {"account", "200000000011111"}, {"bank", "Stopanska banka"},
      {"phone", "02/3111-222"},        {"fax", "02/3111-223"}};
  return m;
}
inline const std::map<QString, QString>& partnerOne() {
  static const std::map<QString, QString> m{
      {"name", "pekara"},             {"address", "Ulica na partnerot"}, {"place", "1200 Tetovo"},
      {"taxNumber", "4030000000001"}, {"account", "300000000099999"},    {"bank", "Komercijalna banka"},
      {"phone", "044/111-111"},       {"fax", "044/111-112"}};
  return m;
}
// The payroll company's other numbers the files name.
inline constexpr const char* kStatistika = "7654321";
inline constexpr const char* kRegBroj = "1234567";
inline constexpr const char* kThirdAccount = "200000000033333";

// Writes both rows (any earlier ones replaced) and the two banks.
inline void fillPayers() {
  using payfix::exec;
  exec("DELETE FROM dFirma");
  exec("INSERT INTO dFirma (firKluc, firAdresa, firBroj, firMesto, firPtt, firTelefon, firPotpisnik, firEDB, "
       "firStatistika, firRegBroj, firBanka1, firZiroSmetka1, firBanka2, firZiroSmetka2, firBanka3, firZiroSmetka3) "
       "VALUES ('Dumarix Plata DOOEL', 'Partizanska', '12a', 'Skopje', '1000', '02/3111-222', '02/3111-223', "
       "'4030999123456', ?, ?, 4, '200000000011111', 4, '200000000022222', 4, ?)",
       {kStatistika, kRegBroj, kThirdAccount});
  exec("DELETE FROM dDobkup WHERE dobKluc = 1");
  exec("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobPtt, dobMesto, dobDanBroj, dobZiro, dobBanka, "
       "dobTelefon, dobFaks, dobEmail, dobLice, dobCena) VALUES (1, 'pekara', 'Ulica na partnerot', '1200', "
       "'Tetovo', '4030000000001', '300000000099999', 3, '044/111-111', '044/111-112', 'partner@primer.mk', "
       "'Lice na partnerot', 1)");
  exec("DELETE FROM dBanka WHERE banKluc IN (3, 4)");
  exec("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Komercijalna banka'), (4, 'Stopanska banka')");
}

// Every text the report shows: titles, headings, blocks, group lines and
// cells, placed texts and signatures, of every section.
inline QStringList shownTexts(const dx::report::PreparedReport& r) {
  QStringList out;
  for (const dx::report::ShownLine& l : r.titles) out << l.text(1, 1);
  for (const dx::report::ShownLine& l : r.headings) out << l.text(1, 1);
  for (const dx::report::ShownBlock& b : r.blocks)
    for (const auto& side : b.lines)
      for (const auto& line : side) out << line.label + " " + line.text;
  for (const dx::report::Band& b : r.bands) out << b.text << b.cells;
  for (const dx::report::ShownPlaced& p : r.placed) out << p.text;
  out << r.signatures;
  for (const dx::report::PreparedReport& s : r.sections) out << shownTexts(s);
  return out;
}

// Whether a text shows `value`, as typed or in the display font.
inline bool shows(const QStringList& texts, const QString& value) {
  const QString shown = dx::cyr::toDisplay(value);
  for (const QString& t : texts)
    if (t.contains(value) || t.contains(shown)) return true;
  return false;
}

// The company's fields a template's text names ({company.name}, ...).
inline QStringList companyFieldsOf(const QString& templateText) {
  static const QRegularExpression field(R"(\{company\.(\w+))");
  QStringList out;
  for (auto it = field.globalMatch(templateText); it.hasNext();) {
    const QString f = it.next().captured(1);
    if (!out.contains(f)) out << f;
  }
  return out;
}

}  // namespace payerfix
