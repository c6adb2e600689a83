#pragma once
#include "platform/TypedQuery.h"

#include <QString>

class QWidget;

namespace vantora::forms {

// Serves the event loop until `query`, already started, has its answer: the windows repaint and
// answer from the first moment. Once it has run for the Stop box's delay, the box (StopBox,
// saying `text`) shows over `owner`'s window; Stop, Esc, its close box or StopBox::stopRunning()
// end the worker with a kill.
void awaitAnswer(db::TypedQuery& query, QWidget* owner, const QString& text);

} // namespace vantora::forms
