#include "platform/forms/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace vantora::forms {

namespace {
int current = vbDefault;
}

int mousePointer()
{
    return current;
}

void setMousePointer(int pointer)
{
    if (pointer == current)
        return;
    // One override at most: the pointer is a setting, not a stack.
    if (current != vbDefault)
        QGuiApplication::restoreOverrideCursor();
    if (pointer != vbDefault)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    current = pointer;
}

} // namespace vantora::forms
