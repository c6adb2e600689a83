#pragma once
#include <QColor>

namespace vantora::forms {

// The colours of the system that a window names by their role rather than by value (the
// title-bar text, the button face, a tool tip's background). Each is that system's default, so a
// window looks here as it was drawn there whatever theme this desk runs: a tag given the
// title-bar text colour on blue reads white on blue. Numbered as the windows number them (the
// low byte of &H80000009 is the title-bar text).
enum class SystemColour {
    ScrollBars = 0,
    Desktop = 1,
    ActiveTitleBar = 2,
    InactiveTitleBar = 3,
    MenuBar = 4,
    WindowBackground = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    TitleBarText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    ApplicationWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveTitleBarText = 19,
    ButtonHighlight = 20,
    ButtonDarkShadow = 21,
    ButtonLight = 22,
    InfoText = 23,
    InfoBackground = 24,
};

// The system's default value of the colour, from one table.
QColor systemColour(SystemColour which);

} // namespace vantora::forms
