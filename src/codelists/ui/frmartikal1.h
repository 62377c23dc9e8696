#pragma once
// frmArtikal1, the article list window and the article picker of the whole
// program: the catalogue in a grid in one of two orders under one of four
// filters, its four reports, and the pick into the window that asked.
#include <QWidget>
#include <array>

#include "codelists/core/artikal_list.h"
#include "common/core/codelist/list_model.h"

class QButtonGroup;
class QPushButton;
class QTableView;

namespace dx::codelists {

class FrmArtikal1 : public QWidget {
  Q_OBJECT
 public:
  // Builds the window with "po opis" and the starting letters selected,
  // and asks for the letters.
  explicit FrmArtikal1(QWidget* parent = nullptr);

  ArtikalList& logic() { return logic_; }
  codelist::ListModel* model() const { return model_; }
  QTableView* grid() const { return grid_; }

  // Lists again by the selected options, asking their prompts.
  void PrikaziRedosled();
  // VratiArtikal: answers the asking windows with the current row and closes.
  void pick();
  // Runs report `i` of artikalReports(); its button stays disabled after.
  bool printReport(int i);

 private:
  void build();
  void load(const codelist::ListQuery& q);

  ArtikalList logic_;
  codelist::ListModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QWidget* panel_ = nullptr;
  QButtonGroup* orders_ = nullptr;
  QButtonGroup* filters_ = nullptr;
  std::array<QPushButton*, 4> reportButtons_{};
  bool building_ = true;
};

}  // namespace dx::codelists
