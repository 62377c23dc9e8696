#pragma once
// "Prevzemanje Artikli/Del.\partneri": the articles of the company's
// companion warehouse database taken into its catalogue where it lacks
// them (transfer/core/article_takeover.h).  One take-over per opening: the
// button is disabled once it has run.
#include <QWidget>

class QPushButton;

namespace dx::transfer {

class FrmPrevzArtikli : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 2760;
  static constexpr int kHeightTw = 3270;

  explicit FrmPrevzArtikli(QWidget* parent = nullptr);
  void prevzemi();  // "Prevzemi artikli"

 private:
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::transfer
