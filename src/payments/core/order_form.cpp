#include "payments/core/order_form.h"

#include "common/core/money.h"
#include "common/core/value.h"

namespace dx::payments {

namespace {

QString boxOf(const Boxes& b, const char* name) { return b.value(QString::fromLatin1(name)); }

// A number box: its digits as a whole number ("014" is 14); blanks around
// it are let go.
std::optional<qint64> wholeOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 15) return std::nullopt;
  for (QChar ch : t)
    if (!ch.isDigit()) return std::nullopt;
  return t.toLongLong();
}

}  // namespace

Boxes clearedBoxes(const QDate& today) {
  const QString d = value::date(today);
  const QString blank = QStringLiteral(" ");
  const QString empty;
  Boxes b;
  auto set = [&b](std::initializer_list<std::pair<const char*, QString>> values) {
    for (const auto& [box, v] : values) b.insert(QString::fromLatin1(box), v);
  };
  set({{"txtPP10Uplatuvac", "1"}, {"lblPP10Nalogodavac1", empty}, {"lblPP10Nalogodavac2", empty},
       {"txtPP10Banka1", "0"}, {"lblPP10Banka1", empty}, {"txtPP10Povik1", empty}, {"txtPP10Cel1", blank},
       {"txtPP10Cel2", blank}, {"txtPP10Datum", d}, {"txtPP10Mesto", "Skopje"}, {"txtPP10Primac", "1"},
       {"lblPP10Primac1", empty}, {"lblPP10Primac2", empty}, {"txtPP10Banka2", "0"}, {"lblPP10Banka2", empty},
       {"lblPP10Smetka2", empty}, {"txtPP10Iznos", "0"}, {"txtPP10Sifra", "0"}, {"lblPP10ImeSifra", empty}});
  set({{"txtPP30Nalogodavac", "1"}, {"lblPP30Nalogodavac1", empty}, {"lblPP30Nalogodavac2", empty},
       {"lblPP30Smetka1", blank}, {"txtPP30Banka1", blank}, {"lblPP30Banka1", blank}, {"txtPP30Cel1", blank},
       {"txtPP30Cel2", blank}, {"txtPP30Povik1", blank}, {"txtPP30Primac", "0"}, {"lblPP30Primac1", blank},
       {"lblPP30Primac2", blank}, {"lblPP30Smetka2", blank}, {"txtPP30Banka2", empty}, {"lblPP30Banka2", blank},
       {"txtPP30Iznos", "0"}, {"txtPP30Povik2", blank}, {"txtPP30Sifra", "220"}, {"lblPP30ImeSifra", blank},
       {"txtPP30Datum", d}, {"txtPP30Mesto", "Skopje"}});
  set({{"txtPP40Nalogodavac", "1"}, {"lblPP40Nalog1", blank}, {"lblPP40Nalog2", blank}, {"lblPP40Smetka1", blank},
       {"txtPP40Povik1", blank}, {"txtPP40Cel1", blank}, {"txtPP40Cel2", blank}, {"txtPP40Datum", d},
       {"txtPP40Mesto", "Skopje"}, {"txtPP40Primac", "0"}, {"lblPP40Primac1", blank}, {"lblPP40Primac2", blank},
       {"lblPP40LicnaKarta", blank}, {"txtPP40Iznos", "0"}, {"txtPP40Sifra", blank}, {"lblPP40ImeSifra", blank}});
  set({{"txtPP50Nalogodavac", "1"}, {"lblPP50Nalog1", blank}, {"lblPP50Nalog2", blank}, {"txtPP50Banka1", blank},
       {"lblPP50Banka1", blank}, {"lblPP50Smetka1", blank}, {"lblPP50DanBroj", blank}, {"txtPP50Povik1", blank},
       {"txtPP50Cel1", blank}, {"txtPP50Cel2", blank}, {"txtPP50Primac", "0"}, {"lblPP50Primac1", empty},
       {"lblPP50Primac2", empty}, {"txtPP50Banka2", empty}, {"lblPP50Banka2", empty}, {"lblPP50Smetka2", empty},
       {"txtPP50Iznos", "0"}, {"txtPP50Uplat1", empty}, {"txtPP50Uplat2", empty}, {"txtPP50Uplat3", empty},
       {"txtPP50Budzet1", empty}, {"txtPP50Budzet2", empty}, {"txtPP50Budzet3", empty}, {"txtPP50Prihod1", empty},
       {"txtPP50Prihod2", empty}, {"txtPP50Datum", d}, {"txtPP50Mesto", "Skopje"}});
  return b;
}

const std::vector<SavedColumn>& savedColumns(OrderForm f) {
  static const std::vector<SavedColumn> pp10 = {
      {"virIzdavacSifra", "txtPP10Uplatuvac"}, {"virIzdavacOpis", "lblPP10Nalogodavac1"},
      {"virIzdavacAdresa", "lblPP10Nalogodavac2"}, {"virIzdavacBanka", "lblPP10Banka1"},
      {"virPovik1", "txtPP10Povik1"}, {"virCel1", "txtPP10Cel1"}, {"virCel2", "txtPP10Cel2"},
      {"virDatum", "txtPP10Datum"}, {"virMesto", "txtPP10Mesto"}, {"virPrimacSifra", "txtPP10Primac"},
      {"virPrimacOpis", "lblPP10Primac1"}, {"virPrimacAdresa", "lblPP10Primac2"},
      {"virPrimacBanka", "lblPP10Banka2"}, {"virPrimacZiro", "lblPP10Smetka2"}, {"virIznos", "txtPP10Iznos"},
      {"virSifra", "txtPP10Sifra"}};
  static const std::vector<SavedColumn> pp30 = {
      {"virIzdavacSifra", "txtPP30Nalogodavac"}, {"virIzdavacOpis", "lblPP30Nalogodavac1"},
      {"virIzdavacAdresa", "lblPP30Nalogodavac2"}, {"virIzdavacBanka", "lblPP30Banka1"},
      {"virIzdavacZiro", "lblPP30Smetka1"}, {"virPovik1", "txtPP30Povik1"}, {"virPovik2", "txtPP30Povik2"},
      {"virCel1", "txtPP30Cel1"}, {"virCel2", "txtPP30Cel2"}, {"virDatum", "txtPP30Datum"},
      {"virMesto", "txtPP30Mesto"}, {"virPrimacSifra", "txtPP30Primac"}, {"virPrimacOpis", "lblPP30Primac1"},
      {"virPrimacAdresa", "lblPP30Primac2"}, {"virPrimacBanka", "lblPP30Banka2"},
      {"virPrimacZiro", "lblPP30Smetka2"}, {"virIznos", "txtPP30Iznos"}, {"virSifra", "txtPP30Sifra"}};
  static const std::vector<SavedColumn> pp40 = {
      {"virIzdavacSifra", "txtPP40Nalogodavac"}, {"virIzdavacOpis", "lblPP40Nalog1"},
      {"virIzdavacAdresa", "lblPP40Nalog2"}, {"virIzdavacZiro", "lblPP40Smetka1"},
      {"virPovik1", "txtPP40Povik1"}, {"virCel1", "txtPP40Cel1"}, {"virCel2", "txtPP40Cel2"},
      {"virDatum", "txtPP40Datum"}, {"virMesto", "txtPP40Mesto"}, {"virPrimacSifra", "txtPP40Primac"},
      {"virPrimacOpis", "lblPP40Primac1"}, {"virPrimacAdresa", "lblPP40Primac2"},
      {"virPrimacBanka", "lblPP40LicnaKarta"}, {"virIznos", "txtPP40Iznos"}, {"virSifra", "txtPP40Sifra"}};
  static const std::vector<SavedColumn> pp50 = {
      {"virIzdavacSifra", "txtPP50Nalogodavac"}, {"virIzdavacOpis", "lblPP50Nalog1"},
      {"virIzdavacAdresa", "lblPP50Nalog2"}, {"virIzdavacBanka", "lblPP50Banka1"},
      {"virIzdavacZiro", "lblPP50Smetka1"}, {"virIzdavacDanBroj", "lblPP50DanBroj"},
      {"virPovik1", "txtPP50Povik1"}, {"virCel1", "txtPP50Cel1"}, {"virCel2", "txtPP50Cel2"},
      {"virDatum", "txtPP50Datum"}, {"virMesto", "txtPP50Mesto"}, {"virPrimacSifra", "txtPP50Primac"},
      {"virPrimacOpis", "lblPP50Primac1"}, {"virPrimacAdresa", "lblPP50Primac2"},
      {"virPrimacBanka", "lblPP50Banka2"}, {"virPrimacZiro", "lblPP50Smetka2"}, {"virIznos", "txtPP50Iznos"},
      {"virUplSka1", "txtPP50Uplat1"}, {"virUplSka2", "txtPP50Uplat2"}, {"virUplSka3", "txtPP50Uplat3"},
      {"virBudzet1", "txtPP50Budzet1"}, {"virBudzet2", "txtPP50Budzet2"}, {"virBudzet3", "txtPP50Budzet3"},
      {"virPrihSifra1", "txtPP50Prihod1"}, {"virPrihSifra2", "txtPP50Prihod2"}};
  switch (f) {
    case OrderForm::PP10: return pp10;
    case OrderForm::PP30: return pp30;
    case OrderForm::PP40: return pp40;
    case OrderForm::PP50: return pp50;
  }
  return pp10;
}

const QStringList& virmaniColumns() {
  static const QStringList cols = {
      "virOpis",       "virVid",         "virIzdavacSifra", "virIzdavacOpis", "virIzdavacAdresa", "virIzdavacBanka",
      "virIzdavacZiro", "virIzdavacDanBroj", "virPovik1",    "virPovik2",      "virCel1",          "virCel2",
      "virDatum",      "virMesto",       "virPrimacSifra",  "virPrimacOpis",  "virPrimacAdresa",  "virPrimacBanka",
      "virPrimacZiro", "virIznos",       "virSifra",        "virUplSka1",     "virUplSka2",       "virUplSka3",
      "virBudzet1",    "virBudzet2",     "virBudzet3",      "virPrihSifra1",  "virPrihSifra2",    "virNacin"};
  return cols;
}

const std::vector<NaslovColumn>& naslovColumns(OrderForm f) {
  using V = NaslovValue;
  static const std::vector<NaslovColumn> pp10 = {
      {"Datum1", "txtPP10Datum", V::Date, "datum:"},
      {"Broj1", "txtPP10Uplatuvac", V::Whole, "uplatuva~"},
      {"Broj2", "txtPP10Sifra", V::Whole, "{ifra:"},
      {"Iznos1", "txtPP10Iznos", V::Amount, "iznos:"},
      {"Tekst1", "txtPP10Povik1", V::Text, ""},
      {"Tekst2", "txtPP10Cel1", V::Text, ""},
      {"Tekst3", "txtPP10Cel2", V::Text, ""},
      {"Tekst4", "lblPP10Primac1", V::Text, ""},
      {"Tekst5", "lblPP10Primac2", V::Text, ""},
      {"Tekst6", "lblPP10Banka2", V::Text, ""},
      {"Tekst7", "lblPP10Smetka2", V::Text, ""},
      {"Tekst10", "txtPP10Mesto", V::Text, ""}};
  static const std::vector<NaslovColumn> pp30 = {
      {"Datum1", "txtPP30Datum", V::Date, "datum:"},
      {"Broj1", "txtPP30Nalogodavac", V::Whole, "nalogodava~"},
      {"Broj2", "txtPP30Sifra", V::Whole, "{ifra:"},
      {"Iznos1", "txtPP30Iznos", V::Amount, "iznos:"},
      {"Tekst1", "txtPP30Povik2", V::Text, ""},
      {"Tekst2", "txtPP30Cel1", V::Text, ""},
      {"Tekst3", "txtPP30Cel2", V::Text, ""},
      {"Tekst4", "lblPP30Primac1", V::Text, ""},
      {"Tekst5", "lblPP30Primac2", V::Text, ""},
      {"Tekst6", "lblPP30Banka2", V::Text, ""},
      {"Tekst7", "lblPP30Smetka2", V::Text, ""},
      {"Tekst10", "txtPP30Mesto", V::Text, ""}};
  static const std::vector<NaslovColumn> pp40 = {
      {"Datum1", "txtPP40Datum", V::Date, "datum na isplata:"},
      {"Broj1", "txtPP40Nalogodavac", V::Whole, "nalogodava~"},
      {"Broj2", "txtPP40Sifra", V::Whole, "{ifra:"},
      {"Iznos1", "txtPP40Iznos", V::Amount, "iznos:"},
      {"Tekst1", "txtPP40Povik1", V::Text, ""},
      {"Tekst2", "txtPP40Cel1", V::Text, ""},
      {"Tekst3", "txtPP40Cel2", V::Text, ""},
      {"Tekst4", "lblPP40Primac1", V::Text, ""},
      {"Tekst5", "lblPP40Primac2", V::Text, ""},
      {"Tekst6", "lblPP40LicnaKarta", V::Text, ""},
      {"Tekst10", "txtPP40Mesto", V::Text, ""}};
  static const std::vector<NaslovColumn> pp50 = {
      {"Datum1", "txtPP50Datum", V::Date, "datum:"},
      {"Broj1", "txtPP50Nalogodavac", V::Whole, "nalogodava~"},
      {"Broj2", "txtPP50Uplat1", V::Whole, "uplatna smetka:"},
      {"Broj3", "txtPP50Uplat2", V::Whole, "uplatna smetka:"},
      {"Broj4", "txtPP50Uplat3", V::Whole, "uplatna smetka:"},
      {"Broj5", "txtPP50Prihod1", V::Whole, "prihodna {ifra i programa:"},
      {"Iznos6", "txtPP50Budzet1", V::Whole, "smetka na buxetski korisnik-edinka korisnik"},
      {"Broj7", "txtPP50Budzet2", V::Whole, "smetka na buxetski korisnik-edinka korisnik"},
      {"Iznos2", "txtPP50Budzet3", V::Whole, "smetka na buxetski korisnik-edinka korisnik"},
      {"Iznos1", "txtPP50Iznos", V::Amount, "iznos:"},
      {"Tekst1", "txtPP50Povik1", V::Text, ""},
      {"Tekst2", "txtPP50Cel1", V::Text, ""},
      {"Tekst3", "txtPP50Cel2", V::Text, ""},
      {"Tekst4", "lblPP50Primac1", V::Text, ""},
      {"Tekst5", "lblPP50Primac2", V::Text, ""},
      {"Tekst6", "lblPP50Banka2", V::Text, ""},
      {"Tekst7", "lblPP50Smetka2", V::Text, ""},
      {"Tekst10", "txtPP50Mesto", V::Text, ""}};
  switch (f) {
    case OrderForm::PP10: return pp10;
    case OrderForm::PP30: return pp30;
    case OrderForm::PP40: return pp40;
    case OrderForm::PP50: return pp50;
  }
  return pp10;
}

QString codeBox(OrderForm f) {
  switch (f) {
    case OrderForm::PP10: return "txtPP10Sifra";
    case OrderForm::PP30: return "txtPP30Sifra";
    case OrderForm::PP40: return "txtPP40Sifra";
    case OrderForm::PP50: return {};
  }
  return {};
}

QString codeLabel(OrderForm f) {
  const QString box = codeBox(f);
  return box.isEmpty() ? QString() : QString("lbl%1ImeSifra").arg(box.mid(3, 4));
}

void fillEmptyPP50Parts(Boxes& b) {
  for (const char* box : {"txtPP50Uplat1", "txtPP50Uplat2", "txtPP50Uplat3", "txtPP50Budzet1", "txtPP50Budzet2",
                          "txtPP50Budzet3", "txtPP50Prihod1"}) {
    QString& t = b[QString::fromLatin1(box)];
    if (t.isEmpty() || t == " ") t = "0";
  }
  QString& programme = b[QStringLiteral("txtPP50Prihod2")];
  if (programme.isEmpty()) programme = "0";
}

ResultOf<report::Params> naslovParams(OrderForm f, const Boxes& b) {
  using R = ResultOf<report::Params>;
  report::Params out;
  for (const NaslovColumn& c : naslovColumns(f)) {
    const QString text = boxOf(b, c.box);
    switch (c.as) {
      case NaslovValue::Date: {
        const QDate d = value::readDate(text.trimmed());
        if (!d.isValid()) return Result::refused(QString("Pogresen datum: %1").arg(text), c.box);
        out.emplace_back(c.column, d);
        break;
      }
      case NaslovValue::Whole: {
        const std::optional<qint64> n = wholeOf(text);
        if (!n)
          return Result::refused(QString("Poleto \"%1\" mora da bide broj: %2").arg(c.field, text), c.box);
        if (QString(c.column).startsWith("Iznos"))
          out.emplace_back(c.column, Money::fromDenars(*n));
        else
          out.emplace_back(c.column, *n);
        break;
      }
      case NaslovValue::Amount: {
        const std::optional<Money> m = Money::parse(text.trimmed());
        if (!m) return Result::refused(QString("Poleto \"%1\" mora da bide iznos: %2").arg(c.field, text), c.box);
        out.emplace_back(c.column, *m);
        break;
      }
      case NaslovValue::Text:
        out.emplace_back(c.column, text);
        break;
    }
  }
  // A column this form does not name keeps what the last print wrote into
  // it (a PP40 leaves Tekst7 alone); the form's template does not read it.
  return R::okWith(std::move(out));
}

}  // namespace dx::payments
