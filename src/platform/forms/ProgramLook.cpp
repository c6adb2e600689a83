/*
 * Sets the application-wide font to the default from Fonts.h, for widgets and boxes that name no
 * font.
 */
#include "platform/forms/ProgramLook.h"

#include "platform/forms/Fonts.h"

#include <QApplication>

namespace vantora::forms {

void installProgramLook()
{
    QApplication::setFont(defaultFont());
}

} // namespace vantora::forms
