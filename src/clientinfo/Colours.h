#pragma once
#include <cstdint>

namespace vantora::clientinfo {

// Colours as the windows' colour numbers, red in the low byte.
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kBlue = 0xFF0000;
inline constexpr uint32_t kWhite = 0xFFFFFF;

inline constexpr uint32_t colourNumber(int red, int green, int blue)
{
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

} // namespace vantora::clientinfo
