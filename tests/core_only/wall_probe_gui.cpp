// Must not compile with a core target's include path: logic reaching for
// painting is stopped by the build.
#include <QtGui/QColor>
