#pragma once
// The journal windows: entry, review, copy and account replacement.
namespace dx::finance {

// Registers the journal windows with the window registry and their answer
// tables with the picker protocol.  Called once at start-up.
void registerFinanceWindows();

}  // namespace dx::finance
