#include "platform/forms/TextAdvances.h"

#include <QCoreApplication>
#include <QHash>

#include <cmath>
#include <limits>

namespace vantora::forms {

namespace {

constexpr float kUnmeasured = std::numeric_limits<float>::quiet_NaN();
constexpr float kUntold = std::numeric_limits<float>::infinity();

// A character laid out on its own like any other: printable Latin-1.
bool tellable(char16_t c)
{
    return c < 256 && c >= 0x20 && !(c >= 0x7F && c < 0xA0);
}

} // namespace

TextAdvances::TextAdvances(const QFont& font) : metrics_(font)
{
    alone_.fill(kUnmeasured);
}

// Added up from the tables, a character a time; the fonts are measured only for characters
// and pairs met for the first time.
std::optional<qreal> TextAdvances::width(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const char16_t* p = text.utf16();
    char16_t previous = p[0];
    if (previous >= 256)
        return std::nullopt;
    float first = alone_[previous];
    if (std::isnan(first))
        first = measureAlone(previous);
    qreal sum = first;
    for (qsizetype i = 1, n = text.size(); i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 256)
            return std::nullopt;
        const std::unique_ptr<Row>& row = after_[previous];
        float step = row ? (*row)[c] : kUnmeasured;
        if (std::isnan(step))
            step = measureAfter(previous, c);
        sum += step;
        previous = c;
    }
    if (std::isinf(sum))
        return std::nullopt;
    return sum;
}

float TextAdvances::measureAlone(char16_t c)
{
    float& a = alone_[c];
    a = tellable(c) ? static_cast<float>(metrics_.horizontalAdvance(QChar(c))) : kUntold;
    return a;
}

float TextAdvances::measureAfter(char16_t left, char16_t right)
{
    std::unique_ptr<Row>& row = after_[left];
    if (!row) {
        row = std::make_unique<Row>();
        row->fill(kUnmeasured);
    }
    float& step = (*row)[right];
    if (!tellable(left) || !tellable(right)) {
        step = kUntold;
    } else {
        // The pair's width less the left character's own: the right one's advance with the
        // kerning between them.
        const QChar pair[] = {QChar(left), QChar(right)};
        step = static_cast<float>(metrics_.horizontalAdvance(QString(pair, 2)) - metrics_.horizontalAdvance(QChar(left)));
    }
    return step;
}

TextAdvances& TextAdvances::of(const QFont& font)
{
    // The windows draw their grids in a handful of fonts; each table lives as long as the
    // application, whose end lets go of the fonts before Qt's own font caches go.
    static QHash<QString, std::shared_ptr<TextAdvances>> tables;
    if (tables.isEmpty())
        qAddPostRoutine([] { tables.clear(); });
    std::shared_ptr<TextAdvances>& table = tables[font.key()];
    if (!table)
        table = std::make_shared<TextAdvances>(font);
    return *table;
}

} // namespace vantora::forms
