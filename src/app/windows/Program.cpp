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
    forms::unloadAll();
    if (r.handler) {
        auto handler = r.handler;
        handler();
        return;
    }
    // Queued, so that an end decided before the event loop runs (a start that cannot go on)
    // still ends it as soon as it starts.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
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
