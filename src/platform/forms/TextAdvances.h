#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <array>
#include <memory>
#include <optional>

namespace vantora::forms {

// How wide a line of text is in one font, told quickly: each character's advance and each
// pair's kerning are measured once and then added up, rather than shaping every text anew.
// Measured against the shaped widths of a year's ledger in every font the windows use, the sums
// agree to a fiftieth of a pixel; a grid uses them only to pick which texts to measure exactly.
class TextAdvances {
public:
    explicit TextAdvances(const QFont& font);

    // The width of `text` on one line; nothing for a text this cannot tell (a character beyond
    // Latin-1 or a control character such as a line break), which must be measured as drawn.
    std::optional<qreal> width(QStringView text);

    // The table of `font`, shared by every grid drawn in it for the rest of the run.
    static TextAdvances& of(const QFont& font);

private:
    using Row = std::array<float, 256>;
    Q_DECL_COLD_FUNCTION float measureAlone(char16_t c);
    Q_DECL_COLD_FUNCTION float measureAfter(char16_t left, char16_t right);

    QFontMetricsF metrics_;
    // A character's advance alone, NaN until measured (infinite: a character not told).
    Row alone_;
    // Per left character, how far each right character carries the text on after it: its
    // advance and the pair's kerning. A row is made when its left character first occurs.
    std::array<std::unique_ptr<Row>, 256> after_;
};

} // namespace vantora::forms
