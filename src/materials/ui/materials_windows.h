#pragma once
// Registers the windows of the materials area: the receipt and invoice
// windows, their reviews, the cost and customs windows, the document copy,
// change and display.
namespace dx::materials {
void registerMaterialsWindows();
}
