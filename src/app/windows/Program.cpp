#include "app/windows/Program.h"

#include "app/windows/ParameterWindow.h"
#include "platform/EndSignals.h"
#include "platform/forms/FormRegistry.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vantora::app {

namespace {

struct RunEnd {
    bool ended = false;
    std::function<void()> handler;
};

RunEnd& runEnd()
{
    static RunEnd r;
    return r;
}

} // namespace

void startProgram()
{
    forms::form<ParameterWindow>().show();
}

void endProgram()
{
    RunEnd& r = runEnd();
    // Unloading the main menu ends the program too: that nested call has nothing left to do.
    if (r.ended)
        return;
    r.ended = true;
    if (r.handler) {
        forms::unloadAll();
        auto handler = r.handler;
        handler();
        return;
    }
    // From here no window comes back, whatever a handler still running touches, and the process
    // ends in time even should one never return.
    forms::Form::markProgramEnd();
    beginEndDeadline();
    forms::unloadAll();
    // exit(), not quit(): Qt's quit first asks every window to close and is given up when one
    // stays shown. Queued, so that an end decided before the event loop runs (a start that cannot
    // go on) still ends it as soon as it starts.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void endOnSignals()
{
    onEndSignals([] { forms::Form::beginProgramEnd(); });
}

void setProgramEndHandler(std::function<void()> handler)
{
    runEnd().handler = std::move(handler);
    runEnd().ended = false;
}

} // namespace vantora::app
