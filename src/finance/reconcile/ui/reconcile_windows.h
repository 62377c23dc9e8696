#pragma once
// The windows that reconcile the stock documents with the general journal,
// registered under their names.
namespace dx::reconcile {

void registerReconcileWindows();

}  // namespace dx::reconcile
