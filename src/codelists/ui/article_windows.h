#pragma once
// The windows of the article catalogue and prices in the window registry.

namespace dx::codelists {

// Registers frmArtikal, frmArtikal1, frmGrupa, frmGrupa1, frmTarifa,
// frmTarifa1, frmCenovnik, frmCenKupuvac and frmCenKupuvac1.
void registerArticleWindows();

}  // namespace dx::codelists
