#include "finance/openitems/core/unit_items.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/messages.h"

namespace dx::openitems {

namespace {
QString dropTrailingBlanks(QString s) {
  while (s.endsWith(' ')) s.chop(1);
  return s;
}
}  // namespace

ResultOf<finance::CodeLookup> lookUpUnit(const QSqlDatabase& db, qint64 patnik) {
  return finance::lookUpCode(db, "dPatnik", "patKluc", "patIme", patnik);
}

Selection unitSelection(const UnitBoxes& b) {
  Selection s;
  s.konto = b.konto;
  s.od = b.od;
  s.doo = b.doo;
  s.period = b.dospeani ? PeriodTest::BookedDue : PeriodTest::Booked;
  s.patnici = std::pair<qint64, qint64>{b.patnik, b.patnikDo};
  return s;
}

report::Launch iosPatnikLaunch(const UnitBoxes& b, const QString& imePatnik, const QString& imeKonto) {
  report::Launch l = report::Launch::forSession("J:\\Dizivevaz\\crIOSPatnik.rpt");
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  // The heading says "site dokumenti" whichever option computed the items;
  // the last unit of the range is not a parameter of the print.
  report::Params p{{"Datum1", b.od},       {"Datum2", b.doo},     {"Tekst1", b.konto},
                   {"Tekst2", " "},        {"Tekst3", " "},       {"Tekst4", " "},
                   {"Tekst5", imePatnik},  {"Tekst6", imeKonto},  {"Tekst7", "site dokumenti"},
                   {"Broj1", b.patnik}};
  for (int i = 2; i <= 7; ++i) p.emplace_back(QString("Broj%1").arg(i), 0);
  l.naslov = p;
  l.sortFields[0] = "+{DatIOS.Partner}";
  l.sortFields[1] = "+{DatIOS.BrojDok}";
  l.formula = "{Datios.Dolzi} <> 0 or {Datios.Pobaruva} <> 0 ";
  return l;
}

AnswerTable journalHandBack() {
  PickAnswer a{.caller = Caller::Nalog, .value = 1, .window = "frmNalog"};
  // The key pads the document with blanks: the journal gets it without them
  // (the same key again).
  a.writes = {intoComputed("txtDokument", [](const PickRow& r) { return dropTrailingBlanks(r.value("BrojDok").toString()); }),
              into("txtPatnik", "Patnik"), into("lblDelEdinica", "ImePatnik")};
  // The journal entry window keeps the line being entered and passes on to
  // the document when its account box next gets the focus.
  a.markers = {{Caller::Kartica, 9}};
  a.focus = "txtOpis";
  return AnswerTable{{a}};
}

}  // namespace dx::openitems
