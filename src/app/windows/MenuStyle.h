#pragma once
#include <QColor>

class QFrame;
class QWidget;

namespace vantora::app {

// The look of the segment and balance-report menus: buttons with a light orange face inside
// an orange frame without caption.
inline const QColor kMenuFrameColour(255, 128, 0);
inline const QColor kMenuButtonFace(255, 192, 128);

// The caption-less orange frame that holds a menu's buttons, placed in twips.
QFrame* menuFrame(QWidget* root, int left, int top, int width, int height);

} // namespace vantora::app
