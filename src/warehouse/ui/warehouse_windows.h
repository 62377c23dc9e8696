#pragma once
// The storekeeper's windows (warehouse receipts and issues, their review,
// copy and header change), entered in the window registry at start-up.

namespace dx::warehouse {

void registerWarehouseWindows();

}  // namespace dx::warehouse
