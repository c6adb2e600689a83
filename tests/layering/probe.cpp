// Compiled with the include paths of one logic library (see CMakeLists.txt).
#ifdef PROBE_CORE
#include <QObject>
#endif
#ifdef PROBE_WIDGETS
#include <QWidget>
#endif

int probe();
