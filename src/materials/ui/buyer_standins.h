#pragma once
// Until the account cards, the open items and the article cards are built,
// stand-ins of frmIOS, frmFinKartica and frmKartProdMat take what the goods
// invoice window hands them when they open (its caller code and its buyer,
// store and article) and show it in the boxes the list windows answer into.
// A window registered under the name already is left as it is.
namespace dx::materials {

void registerBuyerStandIns();

}  // namespace dx::materials
