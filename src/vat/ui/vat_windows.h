#pragma once
// The windows of the invoice book and the VAT forms, entered in the window
// registry at start-up.

namespace dx::vat {

void registerVatWindows();

}  // namespace dx::vat
