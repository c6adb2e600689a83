/*
 * Turns message values from the logic into boxes, shown one at a time in the given order.
 */
#include "app/windows/ShowMessage.h"

#include "platform/forms/MsgBox.h"

namespace vantora::app {

void showMessage(const Message& message)
{
    forms::MsgBox(message.text, message.style, message.title);
}

void showMessages(const std::vector<Message>& messages)
{
    for (const Message& m : messages)
        showMessage(m);
}

} // namespace vantora::app
