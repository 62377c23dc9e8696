// Must not compile with a core target's include path: logic reaching for a
// widget is stopped by the build.
#include <QtWidgets/QWidget>
