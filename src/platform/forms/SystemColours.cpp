#include "platform/forms/SystemColours.h"

#include <array>

namespace vantora::forms {

namespace {

struct Rgb {
    int red, green, blue;
};

// The system's standard scheme, in the order of SystemColour.
constexpr std::array<Rgb, 25> kDefaults{{
    {212, 208, 200}, // scroll bars
    {58, 110, 165},  // desktop
    {10, 36, 106},   // active title bar
    {128, 128, 128}, // inactive title bar
    {212, 208, 200}, // menu bar
    {255, 255, 255}, // window background
    {0, 0, 0},       // window frame
    {0, 0, 0},       // menu text
    {0, 0, 0},       // window text
    {255, 255, 255}, // title-bar text
    {212, 208, 200}, // active border
    {212, 208, 200}, // inactive border
    {128, 128, 128}, // application workspace
    {10, 36, 106},   // highlight
    {255, 255, 255}, // highlighted text
    {212, 208, 200}, // button face
    {128, 128, 128}, // button shadow
    {128, 128, 128}, // grey text
    {0, 0, 0},       // button text
    {212, 208, 200}, // inactive title-bar text
    {255, 255, 255}, // button highlight
    {64, 64, 64},    // button dark shadow
    {212, 208, 200}, // button light
    {0, 0, 0},       // tool tip text
    {255, 255, 225}, // tool tip background
}};

} // namespace

QColor systemColour(SystemColour which)
{
    const Rgb& c = kDefaults.at(static_cast<std::size_t>(which));
    return QColor(c.red, c.green, c.blue);
}

} // namespace vantora::forms
