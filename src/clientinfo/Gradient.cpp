/*
 * Computes the lines of a two-colour gradient: gradientLines picks direction and order from the
 * style and asks gradientColour for each line, which blends each component linearly from the first
 * colour to the second.
 */
#include "clientinfo/Gradient.h"

#include "clientinfo/Colours.h"

#include <cmath>

namespace vantora::clientinfo {

namespace {

int component(int k, int n, int first, int second)
{
    const auto difference = static_cast<int16_t>(first - second);
    // E.g. first 255, second 0, n 2, k 1: 255 - 127.5 = 127.5, which rounds to 128 in the default
    // rounding mode.
    return static_cast<int16_t>(std::nearbyint(first - (static_cast<double>(difference) / n) * k));
}

} // namespace

uint32_t gradientColour(int k, int n, Rgb first, Rgb second)
{
    return colourNumber(component(k, n, first.red, second.red), component(k, n, first.green, second.green),
                        component(k, n, first.blue, second.blue));
}

std::vector<GradientLine> gradientLines(int style, int width, int height, Rgb first, Rgb second)
{
    std::vector<GradientLine> lines;
    if (style < 1 || style > 4 || width <= 0 || height <= 0)
        return lines;
    const bool horizontal = style <= 2;
    const bool reversed = style == 2 || style == 4;
    // The loop runs k = 0..n, so a height of 100 gives 101 lines, at y = 0..100.
    const int n = horizontal ? height : width;
    lines.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        // Reversing only moves where line k is drawn; k = 0 still carries the first colour, now at
        // the far edge.
        const int at = reversed ? n - k : k;
        const uint32_t colour = gradientColour(k, n, first, second);
        if (horizontal)
            lines.push_back({0, at, width, at, colour});
        else
            lines.push_back({at, 0, at, height, colour});
    }
    return lines;
}

} // namespace vantora::clientinfo
