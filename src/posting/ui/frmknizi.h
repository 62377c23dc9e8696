#pragma once
// The take-over window "Prevzemanje i Kontiranje": the storekeeper's
// warehouse documents of a store, kind and period (the companion warehouse
// database) beside the material documents of the same number ("prika`i"),
// their take-over into material accounting ("prevzemi vo materijalno") and
// the posting of what was taken over ("kontiraj").  Both buttons work on
// the listing of the store and kind in the boxes.
//
//   showWindow(FrmKnizi::kName);      // the entry "&2. Dokumenti (Priem/Fra/Povrat)"
#include <QSqlDatabase>
#include <cstdint>

#include "posting/core/posting_context.h"
#include "posting/core/takeover.h"
#include "posting/ui/listing_window.h"

namespace dx::posting {

class FrmKnizi : public ListingWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKnizi";
  static constexpr const char* kTitle = "Prevzemanje i Kontiranje";
  // The caller code under which this window asks the store and kind lists.
  static constexpr std::uint8_t kCallerValue = 26;
  // The window's own connection to the companion warehouse database.
  static constexpr const char* kConnection = "BazaMagacin";

  explicit FrmKnizi(QWidget* parent = nullptr);
  ~FrmKnizi() override;

  void prikazi();    // "prika`i"
  void prevzemi();   // "prevzemi vo materijalno"
  void kontiraj();   // "kontiraj"

  const TakeoverListing& listing() const { return listing_; }
  QString patekaMagacin() const { return patekaMagacin_; }

 private:
  bool openCompanion();

  QString patekaMagacin_;
  QSqlDatabase bazaMagacin_;
  TakeoverListing listing_;
  QDate listedOd_, listedDo_;
  QRadioButton* optDO_ = nullptr;
  QPushButton* cmdSnimi_ = nullptr;
  QPushButton* cmdKontiraj_ = nullptr;
};

}  // namespace dx::posting
