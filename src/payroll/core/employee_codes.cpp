#include "payroll/core/employee_codes.h"

#include "common/core/key_sets.h"
#include "common/core/value.h"

namespace dx::payroll {

namespace {

struct CodeRow {
  const char* code;
  const char* entering;
  const char* display;  // nullptr: as entering
};

struct CodeList {
  std::vector<CodeRow> rows;
  const char* otherEntering;  // nullptr: no text (a message instead)
  const char* otherDisplay;
  bool textCodes = false;     // the codes are texts compared exactly
};

const CodeList& listOf(EmployeeCode c) {
  static const CodeList isplata{
      {{"1", "na tekovna smetka", nullptr}, {"2", "na {tedna kni{ka", nullptr}, {"3", "vo gotovo", nullptr}},
      "POGRE[NA ISPLATA", "POGRE[NA ISPLATA"};
  static const CodeList rabOdnos{{{"1", "redoven raboten odnos", nullptr},
                                  {"2", "osloboden od pers.danok", nullptr},
                                  {"3", "ne raboti pove}e", nullptr}},
                                 "POGRE[EN RABOTEN ODNOS", "POGRE[EN RABOTEN ODNOS"};
  static const CodeList fond{{{"0", "nema Privaten Fond PIO", nullptr},
                              {"1", "Komercijalna Banka", "Komercijalna banka"},
                              {"2", "Tutunska Banka", "Tutunska banka"}},
                             nullptr, "POGRE[EN PRIVATEN FOND PIO"};
  static const CodeList hrana{{{"0", "nema hranarina", nullptr},
                               {"1", "vo pari", nullptr},
                               {"2", "vo bonovi", nullptr},
                               {"3", "organizirana ishrana", nullptr}},
                              "POGRE[NA HRANARINA", "POGRE[NA HRANARINA"};
  static const CodeList prevoz{{{"0", "nema prevoznina", nullptr},
                                {"1", "vo pari", nullptr},
                                {"2", "slobodna karta", nullptr},
                                {"3", "organiziran prevoz", nullptr}},
                               "POGRE[NA PREVOZNINA", "POGRE[NA PREVOZNINA"};
  static const CodeList mleko{{{"0", "ne e ~len ", "ne e ~len"}, {"1", "~len na sindikat", nullptr}}, " ??? ",
                              " ??? "};
  static const CodeList stepen{{{"1", "NKV - ne kvalifikuvan rabotnik", "NKV - nekvalifikuvan rabotnik"},
                                {"2", "PKV - polu kvalifikuvan rabotnik", "PKV - polukvalifikuvan rabotnik"},
                                {"3", "KV - kvalifikuvan rabotnik", nullptr},
                                {"4", "VKV - visoko kvalifikuvan rabotnik", nullptr},
                                {"5", "SSS - sredna stru~na sprema", nullptr},
                                {"6", "V[ - vi{a stru~na sprema", nullptr},
                                {"6/1", "V[/1 - vi{a so specijalizacija", "V[ - vi{a so specijalizacija"},
                                {"7/1", "VSS - visoka stru~na sprema", nullptr},
                                {"7/2", "VSS - visoka so specijalizacija", nullptr},
                                {"8", "MG - magister na nauki ", nullptr},
                                {"9", "DR - doktor na nauki ", nullptr}},
                               "POGRE[EN STEPEN", "POGRE[EN STEPEN", true};
  switch (c) {
    case EmployeeCode::Isplata: return isplata;
    case EmployeeCode::RabOdnos: return rabOdnos;
    case EmployeeCode::FondPIO: return fond;
    case EmployeeCode::Hrana: return hrana;
    case EmployeeCode::Prevoz: return prevoz;
    case EmployeeCode::Mleko: return mleko;
    case EmployeeCode::Stepen: return stepen;
  }
  return isplata;
}

}  // namespace

std::optional<QString> codeText(EmployeeCode code, CodeShown shown, const QString& boxText) {
  const CodeList& l = listOf(code);
  QString key = boxText;
  if (!l.textCodes) {
    // A number code: "01" and " 1" are 1; a text that is no whole number none.
    const std::optional<qint64> n = value::readWhole(boxText.trimmed());
    if (!n) return std::nullopt;
    key = QString::number(*n);
  }
  for (const CodeRow& r : l.rows)
    if (key == QLatin1String(r.code))
      return QString::fromLatin1(shown == CodeShown::Display && r.display ? r.display : r.entering);
  return std::nullopt;
}

QString otherCodeText(EmployeeCode code, CodeShown shown) {
  const CodeList& l = listOf(code);
  const char* t = shown == CodeShown::Entering ? l.otherEntering : l.otherDisplay;
  return t ? QString::fromLatin1(t) : QString();
}

QString codeLabel(EmployeeCode code, CodeShown shown, const QString& boxText) {
  return codeText(code, shown, boxText).value_or(otherCodeText(code, shown));
}

QStringList allCodeTexts(EmployeeCode code) {
  const CodeList& l = listOf(code);
  QStringList out;
  for (const CodeRow& r : l.rows) out << r.entering << (r.display ? r.display : r.entering);
  for (const char* t : {l.otherEntering, l.otherDisplay})
    if (t) out << t;
  out.removeDuplicates();
  return out;
}

QStringList choiceItems(EmployeeCode code) {
  switch (code) {
    case EmployeeCode::Isplata: return {"1 - na tekovna smetka", "2 - na {tedna kni{ka", "3 - vo gotovo"};
    case EmployeeCode::Hrana:
      return {"0 - nema hranarina", "1 - vo pari", "2 - vo bonovi", "3 - organizirana ishrana"};
    case EmployeeCode::Prevoz:
      return {"0 - nema prevoznina", "1 - vo pari", "2 - slobodna karta", "3 - organiziran prevoz"};
    case EmployeeCode::Mleko: return {"0 - ne e~len", "1 - ~len e na sindikat"};
    case EmployeeCode::RabOdnos:
      return {"1 - redoven raboten odnos", "2 - osloboden od pers.danok", "3 - ne raboti poveke"};
    case EmployeeCode::Stepen:
      return {"1 - NKV ne kvalifikuvan rabotnik",        "2 - PKV - polu kvalifikuvan rabotnik",
              "3 - KV - kvalifikuvan rabotnik",          "4 - VKV - visoko kvalifikuvan rabotnik",
              "5 - SSS - sredna stru~na sprema",         "6 - V[ - vi{a stru~na sprema",
              "6/1 - V[ - vi{a so specijalizacija",      "7/1 - VSS - visoka stru~na sprema",
              "7/2 - VSS - visoka so specijalizacija",   "8 - MG - magister na nauki",
              "9 - DR - doktor na nauki"};
    case EmployeeCode::FondPIO: return {"0 - nema Privaten Fond PIO", "1 - Komercijalna Banka", "2 - Tutunska Banka"};
  }
  return {};
}

std::optional<QString> PopolniStepen(int row) {
  static const char* const codes[] = {"1", "2", "3", "4", "5", "6", "6/1", "7/1", "7/2", "8", "9"};
  if (row < 0 || row >= static_cast<int>(std::size(codes))) return std::nullopt;
  return QString::fromLatin1(codes[row]);
}

const std::vector<EmployeeBox>& employeeBoxes() {
  using P = EmployeePage;
  static const std::vector<EmployeeBox> boxes = {
      {"txtKluc", P::Above, 6, kSetDigitsFromZero, "dosie broj:"},
      {"txtIme", P::Above, 30, nullptr, "ime"},
      {"txtTatkovoIme", P::Above, 30, nullptr, "tatkovo ime"},
      {"txtPrezime", P::Above, 0, nullptr, "prezime"},
      {"txtUlica", P::Osnovni, 50, nullptr, "ulica"},
      {"txtMesto", P::Osnovni, 20, nullptr, "mesto"},
      {"txtPtt", P::Osnovni, 3, nullptr, "op{tina"},
      {"txtTelefon", P::Osnovni, 40, nullptr, "telefon doma"},
      {"txtMobilen", P::Osnovni, 40, nullptr, "mobilen"},
      {"txtLicnaKarta", P::Osnovni, 20, nullptr, "li~na karta broj"},
      {"txtEMB", P::Osnovni, 20, nullptr, "mati~en broj od LK"},
      {"txtRabKniska", P::Osnovni, 20, nullptr, "rabotni~ka kni{ka"},
      {"txtRabOdnos", P::RabOdnos, 1, nullptr, "vid raboten odnos"},
      {"txtDatumVrab", P::RabOdnos, 0, nullptr, "datum vrabotuvawe\nvo firmata."},
      {"txtDatumPrest", P::RabOdnos, 0, nullptr, "datum prestanok\nso rabota vo firmata."},
      {"txtDelEdinica", P::RabOdnos, 5, kSetGiroAccount, "delovna edinica"},
      {"txtRbrSpisok", P::RabOdnos, 0, nullptr, "privaten fond PIO"},
      {"txtProfCentar", P::RabOdnos, 0, nullptr, "klasen rakovoditel"},
      {"txtStepen", P::RabOdnos, 5, nullptr, "stepen na stru~na podgotovka"},
      {"txtZanimanje", P::RabOdnos, 30, nullptr, "zanimawe"},
      {"txtKoeficient", P::RabOdnos, 0, nullptr, "osloboduvawe od\npridonesi i pers.dan"},
      {"txtKolonaUNR", P::RabOdnos, 2, nullptr, "benificiran sta`"},
      {"txtBodRZ", P::Plata, 0, nullptr, "bodovi za rabotni zada~i"},
      {"txtBodMT", P::Plata, 0, nullptr, "minat trud"},
      {"txtIsplata", P::Plata, 1, nullptr, "isplata na plata\nna~in"},
      {"txtBanka", P::Plata, 5, kSetDigitsFromZero, "banka"},
      {"txtTekovna", P::Plata, 20, nullptr, "tekovna/{tedna"},
      {"txtRabZadaci", P::Plata, 30, nullptr, "vtora tekovna/{tedna"},
      {"txtHrana", P::Plata, 1, kSetAllowanceCode, "nadomestoci za hrana"},
      {"txtPrevoz", P::Plata, 1, kSetAllowanceCode, "prevoz "},
      {"txtMleko", P::Plata, 1, kSetAllowanceCode, "^len na SINDIKAT"},
  };
  return boxes;
}

}  // namespace dx::payroll
