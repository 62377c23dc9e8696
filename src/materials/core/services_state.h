#pragma once
// The state of the service document window as one machine.  The line mode:
// adding lines or changing the line picked in the grid; a posted invoice or
// export invoice lies over every state (read only).  The window feeds it the
// events and reads from it what its controls are:
//
//   state        | head   | zapi{i           | promeni/izbri{i | dokument        | exit
//   head entry   | open   | off              | off             | off             | izlezi
//   adding lines | locked | on after the     | off             | on with a line  | zavr{i
//                |        | price box is left|                 |                 |
//   changing     | locked | off              | on              | as before       | izlezi
//   posted       | as the state; zapi{i, promeni and izbri{i off, no line picked
//
// After a save that failed its checks only the number box opens again.  The
// posting button stays off: the posting is not part of this window yet.
#include <QString>

#include "common/core/captions.h"

namespace dx::materials {

enum class ServiceMode { Adding, Changing };

class ServiceState {
 public:
  ServiceMode mode() const { return mode_; }
  bool posted() const { return posted_; }
  bool headLocked() const { return headLocked_; }
  bool numberOpen() const { return !headLocked_ || numberReopened_; }
  bool lineEntry() const { return lineEntry_; }
  qint64 nextStavka() const { return nextStavka_; }
  bool hasLines() const { return nextStavka_ > 1; }

  // ---- events ---------------------------------------------------------------------
  // The number box is left and the document read: its highest line number
  // (0 for none) and whether its journal exists.
  void openDocument(qint64 highestStavka, bool posted);
  // The focus enters the code box.  True when the line boxes are to be
  // cleared for a new line.
  bool enterCode();
  // The price box is left.
  void priceLeft();
  // A new line was stored; the document's highest line number.
  void lineSaved(qint64 highestStavka);
  // A save refused by its checks: the number box opens again.
  void saveFailed();
  // A line is picked in the grid; false (nothing changes) while posted or
  // without lines.
  bool pick();
  // The picked line was written again.
  void changed();
  // A line was deleted; the highest line number left, 0 when none (the head
  // opens again).
  void deleted(qint64 highestLeft);
  // "zavr{i": the document is finished, the window returns to head entry.
  void finished();

  // ---- what the controls are ---------------------------------------------------------
  QString exitCaption() const { return lineEntry_ ? kCaptionZavrsi : kCaptionIzleziDoc; }
  bool canSaveLine() const { return saveOffered_ && mode_ == ServiceMode::Adding && !posted_; }
  bool canChange() const { return changeOn_ && mode_ == ServiceMode::Changing && !posted_; }
  bool canDelete() const { return canChange(); }
  bool canPrint() const { return printOn_; }

 private:
  ServiceMode mode_ = ServiceMode::Adding;
  bool posted_ = false;
  bool headLocked_ = false;
  bool numberReopened_ = false;
  bool lineEntry_ = false;
  bool saveOffered_ = false;
  bool changeOn_ = false;
  bool printOn_ = false;
  qint64 nextStavka_ = 1;
};

}  // namespace dx::materials
