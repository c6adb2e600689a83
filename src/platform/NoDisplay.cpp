/*
 * Returns empty as soon as -platform or -display was named or any of the three variables holds
 * text; only otherwise the two-line reason.
 */
#include "platform/NoDisplay.h"

namespace vantora {

QString noDisplay(const CommandLine& line)
{
    if (line.screenNamed)
        return {};
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return {};
    }
    return QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                          "Start it on the desktop, or over ssh -X (which sets DISPLAY), or with -platform.");
}

} // namespace vantora
