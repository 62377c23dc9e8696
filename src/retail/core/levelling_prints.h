#pragma once
// The prints of the price levellings: the document (crNivelacija, from its
// window and from the review) and the review's list (crNivelPregl), each
// launch with its data files, parameter row, sort field and formula.
#include <QDate>
#include <QString>

#include "common/core/report/launch.h"

namespace dx::retail {

inline constexpr const char* kTemplateNivelacija = "J:\\Prodavnica\\crNivelacija.rpt";
inline constexpr const char* kTemplateNivelPregl = "j:\\Prodavnica\\crNivelPregl.rpt";

// The document of the shop `magacin` (named `imeMag`), kind `vid`, number
// `broj`, dated `datum`; `fromReview` gives the review's order of the data
// files and its period end.
struct LevellingDocPrint {
  int magacin = 10;
  int vid = 81;
  QString imeMag;
  QString broj;
  QDate datum;
  QDate doDatum;          // the review's period end (Datum2)
  bool fromReview = false;
};
report::Launch levellingDocumentPrint(const LevellingDocPrint& p);

// The review's list of the shop's documents of kind `vid` in the period.
struct LevellingListPrint {
  int magacin = 10;
  int vid = 81;
  QString imeMag;
  QDate od, doDatum;
  QString chosen;  // the chosen document (Tekst7), empty before a pick
};
report::Launch levellingListPrint(const LevellingListPrint& p);

}  // namespace dx::retail
