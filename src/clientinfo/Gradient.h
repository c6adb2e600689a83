#pragma once
#include <cstdint>
#include <vector>

namespace vantora::clientinfo {

// A two-colour blend over a window's client area, one line per pixel row or column.
//   style 1: horizontal lines, first colour at the top;  2: the same, first colour at the bottom
//   style 3: vertical lines, first colour at the left;   4: the same, first colour at the right
// Any other style, and an area without width or height, paints nothing.

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct GradientLine {
    int x1, y1, x2, y2;
    uint32_t colour; // red + 256 x green + 65536 x blue
};

// The colour of line k of n + 1 lines (k = 0 gives the first colour, k = n the second): each
// component is first - (first - second) / n x k, rounded to the nearest whole number with halves
// to the even neighbour.
uint32_t gradientColour(int k, int n, Rgb first, Rgb second);

// The lines that paint a client area of width x height pixels, in drawing order.
std::vector<GradientLine> gradientLines(int style, int width, int height, Rgb first, Rgb second);

} // namespace vantora::clientinfo
