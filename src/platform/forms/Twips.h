#pragma once
#include <QtGlobal>

namespace vantora::forms {

// Window and control geometry is given in twips: 15 twips to a pixel at 96 DPI.
inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (5055 -> 337, 4225 -> 282, -15 -> -1).
inline int twips(int value)
{
    return qRound(static_cast<double>(value) / kTwipsPerPixel);
}

// Pixels to twips.
inline constexpr int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace vantora::forms
