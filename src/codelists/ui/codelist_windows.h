#pragma once
// The windows of the code lists in the window registry.

namespace dx::codelists {

// Registers frmKplan, frmKplan1, frmVidNalog, frmVidNalog1, frmDeviza,
// frmDeviza1, frmVidTros, frmVidTros1, frmVidBilans and frmVidBilansi1, the
// partner, place and bank windows (registerPartnerWindows) and the windows of
// the article catalogue (registerArticleWindows), with their descriptions and
// answer tables.
void registerCodeListWindows();

}  // namespace dx::codelists
