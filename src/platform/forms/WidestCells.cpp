#include "platform/forms/WidestCells.h"

#include "platform/forms/TableModel.h"
#include "platform/forms/TextAdvances.h"

#include <algorithm>

namespace vantora::forms {

namespace {
// How far below the widest text's quick width a text stays a candidate (pixels): well beyond
// what the quick widths can be off by, so that the widest cell is always among those kept.
constexpr qreal kSlack = 1;
} // namespace

std::vector<int> widestCells(const TableModel& model, int col, int first, int last, const QFont& font,
                             std::size_t most)
{
    if (most == 0)
        return {};
    QFont boldFont = font;
    boldFont.setBold(true);
    TextAdvances& plain = TextAdvances::of(font);
    TextAdvances& bold = TextAdvances::of(boldFont);
    const QFontMetricsF plainMetrics(font), boldMetrics(boldFont);

    struct Kept {
        qreal width;
        bool bold;
        int row;
    };
    qreal widest = -1;
    std::vector<Kept> wide; // within kSlack of the widest so far, one row per width and weight
    QString before; // the row above's text: dates, markers and codes repeat down a column
    bool wasBold = false;
    model.visitCells(col, first, last, [&](int r, QString text, const auto& boldness) {
        if (text.isEmpty())
            return;
        const bool isBold = boldness();
        if (isBold == wasBold && text == before)
            return; // as wide as a row already weighed
        wasBold = isBold;
        before = std::move(text);
        const std::optional<qreal> told = (isBold ? bold : plain).width(before);
        const qreal w = told ? *told : (isBold ? boldMetrics : plainMetrics).horizontalAdvance(before);
        if (w < widest - kSlack)
            return;
        if (w > widest) {
            widest = w;
            std::erase_if(wide, [&](const Kept& k) { return k.width < widest - kSlack; });
        }
        // Texts of one width and weight take one room (a column of times or of amounts of as
        // many digits): one of them is measured for all.
        if (std::any_of(wide.begin(), wide.end(), [&](const Kept& k) { return k.width == w && k.bold == isBold; }))
            return;
        if (wide.size() < most) {
            wide.push_back({w, isBold, r});
        } else { // full: a wider text takes the place of the narrowest kept
            const auto narrowest = std::min_element(wide.begin(), wide.end(),
                                                    [](const Kept& a, const Kept& b) { return a.width < b.width; });
            if (w > narrowest->width)
                *narrowest = {w, isBold, r};
        }
    });
    std::vector<int> rows;
    rows.reserve(wide.size());
    for (const Kept& k : wide)
        rows.push_back(k.row);
    return rows;
}

} // namespace vantora::forms
