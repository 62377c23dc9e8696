#pragma once
// The message service of the running program: Qt message boxes and input
// boxes over the active window.

namespace dx {

class MessageService;

// The Qt message service (one for the program).
MessageService& qtMessages();
// Makes it the default service (setDefaultMessageService); the program does
// this once at start-up.
void installQtMessages();

}  // namespace dx
