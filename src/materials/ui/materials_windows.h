#pragma once
// Registers the windows of the materials area: the receipt window, the cost
// and customs windows and the receipt review.
namespace dx::materials {
void registerMaterialsWindows();
}
