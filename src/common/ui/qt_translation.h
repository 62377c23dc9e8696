#pragma once
// Qt's own dialogs in Macedonian: the file dialog of "save as PDF", the print
// dialog and the page set-up dialog, with the texts of their buttons,
// labels, lists and questions.  The translation is compiled from
// src/common/ui/i18n/qt_mk.ts at build time, carried inside the program and
// installed beside it (share/dumarix/i18n/qt_mk.qm, found through
// programDataFile in paths.h).
//
// The texts are in Cyrillic letters, as the program's own captions look on
// the screen: a Qt dialog shows its texts as they come, with no way through
// the display layer that turns the 7-bit captions into Cyrillic, so its
// translation is written in the letters the user reads.  Their buttons say
// what the program's message boxes say (kButtonOk, kButtonCancel ...).
//
//
// What those dialogs remember (the file dialog's last folder, its history
// of folders, its view) they keep under the data root, beside the
// workstation's settings: <root>/C/Tervik/QtProject.conf, never in the
// user's own settings folder.
//
//   QApplication app(argc, argv);
//   dx::installQtTranslation();   // once, before the first window
//   dx::keepQtDialogMemoryUnderDataRoot();
class QTranslator;

namespace dx {

// Installs the translation into the application (once; later calls do
// nothing) and returns it; nullptr when the program carries none.
const QTranslator* installQtTranslation();

// Makes Qt's dialogs keep what they remember in the data root's folder of
// the workstation (localFolder() in common/core/paths.h), as it is now.
void keepQtDialogMemoryUnderDataRoot();

}  // namespace dx
