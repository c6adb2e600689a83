#pragma once
#include <QColor>

namespace vantora::app {

// The look of the segment and balance-report menus: buttons with a light orange face in Times
// New Roman inside an orange frame without caption.
inline const QColor kMenuFrameColour(255, 128, 0);
inline const QColor kMenuButtonFace(255, 192, 128);
inline constexpr const char* kMenuButtonFont = "Times New Roman";

} // namespace vantora::app
