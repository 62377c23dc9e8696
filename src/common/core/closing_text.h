#pragma once
// The closing message of a run over many documents (a posting run, a
// take-over): it opens with what was done, all, some or nothing, and then
// names each document left out with its reason, so that "finished" or
// "successfully" never stands over a run that wrote nothing or left a
// document out.
//
//   const ClosingTexts kTexts{"Uspesno proknizeni dokumenti", "Proknizeni dokumenti: %1 od %2",
//                                 "Nitu eden dokument ne e proknizen.",
//                                 "Nema dokumenti za kontiranje: nitu eden dokument ne e proknizen.",
//                                 "Ne se proknizeni dokumentite:"};
//   msgBox(closingText(kTexts, out.posted, out.notes), MsgIcon::Information);
#include <QString>
#include <QStringList>

namespace dx {

struct ClosingTexts {
  QString all;      // every document the run took was done (the window's own text)
  QString some;     // some were: %1 the documents done, %2 those the run took
  QString none;     // none was, the notes say why
  QString nothing;  // the run found nothing to do
  QString leftOut;  // the heading of the notes
};

// The message of a run that did `done` documents and left out those of
// `notes` (one line each, with its reason); `afterOpening`, when not empty,
// follows the opening line (a reason common to the documents left out).
QString closingText(const ClosingTexts& t, int done, const QStringList& notes, const QString& afterOpening = {});

}  // namespace dx
