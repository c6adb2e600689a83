/*
 * Makes the boxed, orange-backed frame named Frame1 that holds the segment and balance-report menu
 * buttons, at twips the caller gives.
 */
#include "app/windows/MenuStyle.h"

#include "platform/forms/Controls.h"

#include <QFrame>

namespace vantora::app {

QFrame* menuFrame(QWidget* root, int left, int top, int width, int height)
{
    auto* frame = forms::makeControl<QFrame>(root, "Frame1");
    frame->setFrameShape(QFrame::Box);
    forms::setBackColour(frame, kMenuFrameColour);
    forms::placeTwips(frame, left, top, width, height);
    return frame;
}

} // namespace vantora::app
