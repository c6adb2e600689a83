#pragma once
#include "clientinfo/Gradient.h"

#include <QColor>

#include <cstdint>
#include <functional>

class QLabel;
class QPainter;
class QWidget;

namespace vantora::forms {
class Form;
}

namespace vantora::clientinfo {

// A colour number (red in the low byte) as a colour.
inline QColor colourOf(uint32_t number)
{
    return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                  static_cast<int>((number >> 16) & 0xFF));
}

// The text colour of a label.
void setTextColour(QLabel* label, uint32_t colour);

// A click on the label runs the handler inside the window's handler boundary.
void onLabelClick(forms::Form& form, QLabel* label, std::function<void()> handler);

// The margin windows' background: the blend of `style` over the whole of `area`, one line per
// pixel row or column.
void paintGradient(QPainter& painter, const QWidget* area, int style, Rgb first, Rgb second);

} // namespace vantora::clientinfo
