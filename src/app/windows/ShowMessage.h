#pragma once
#include "platform/Message.h"

#include <vector>

namespace vantora::app {

// Shows a box the logic asked for, with its text, style and title.
void showMessage(const Message& message);
// Shows the boxes one after the other, in order.
void showMessages(const std::vector<Message>& messages);

} // namespace vantora::app
