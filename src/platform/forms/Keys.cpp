/*
 * Delivers a key to a control through Qt's normal event dispatch, so event filters and the
 * control's own handlers react as if it had been typed; the focus variant finds the target first.
 */
#include "platform/forms/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace vantora::forms {

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    if (!target)
        return;
    // The press handler may destroy the target, for example when a leaving check closes its
    // window, so the release is sent only if the widget still exists.
    QPointer<QWidget> alive(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    if (!alive)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

void sendKeyToFocus(int key, Qt::KeyboardModifiers modifiers)
{
    sendKey(QApplication::focusWidget(), key, modifiers);
}

} // namespace vantora::forms
