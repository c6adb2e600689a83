/*
 * Turns text into a form a notice can show, with each character that would be drawn as nothing or
 * as an odd blank written as its code point. visibleText walks the text one code point at a time
 * through forEachCodePoint and tests each with isInvisible. isInvisible checks the Unicode
 * category first and only then the ignorable ranges. Any other character is copied from its own
 * slice of the source, so it comes out unchanged. withCodesExplained works on text already
 * rewritten this way and adds its paragraph only when such a code is present.
 */
#include "platform/VisibleText.h"

#include <QChar>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <utility>

namespace vantora {

namespace {

// Unicode's default-ignorable code points outside the control, format and separator
// categories: marks, letters and unassigned points that a font draws as nothing.
bool isDefaultIgnorable(char32_t c)
{
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2065, 0x2065},
        {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0xE0000, 0xE0FFF},
    };
    // A linear scan of inclusive ranges: U+FE0F falls in the range that ends at 0xFE0F, so it
    // counts.
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// Calls `each` with every code point of the text; a lone surrogate is a code point of its own.
template <typename Each>
void forEachCodePoint(QStringView text, Each&& each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a high surrogate followed by a low one is joined: U+1F600 arrives as D83D DE00 and
        // gives one call with a two-unit slice. A high surrogate at the end of the text or one not
        // followed by a low surrogate is passed alone, and isInvisible then catches it as
        // Other_Surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            each(QChar::surrogateToUcs4(c, text[i + 1]), text.mid(i, 2));
            ++i;
        } else {
            each(char32_t(c.unicode()), text.mid(i, 1));
        }
    }
}

bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        // U+0020 is the only space separator kept as it is: a no-break space becomes "<U+00A0>".
        return c != u' ';
    default:
        return isDefaultIgnorable(c);
    }
}

} // namespace

QString visibleText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // The written slice is appended rather than the code point, so a surrogate pair is copied back
    // as its two units.
    forEachCodePoint(text, [&out](char32_t c, QStringView written) {
        // The hex is upper-cased and padded to at least four digits: 0xFEFF gives <U+FEFF>, 0xA0
        // gives <U+00A0> and 0xE0001 gives <U+E0001>.
        if (isInvisible(c))
            out += QStringLiteral("<U+%1>").arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'));
        else
            out += written;
    });
    return out;
}

QString withCodesExplained(const QString& notice)
{
    // Four to six upper-case hex digits, the widths visibleText writes; the pattern is static, so
    // it is compiled once.
    static const QRegularExpression code(QStringLiteral("<U\\+[0-9A-F]{4,6}>"));
    if (!notice.contains(code))
        return notice;
    return notice + QStringLiteral("\n\nA <U+...> above stands for a character that is in the file but cannot be seen "
                                   "there, such as a byte-order mark (U+FEFF), a zero-width space (U+200B) or a "
                                   "no-break space (U+00A0): delete it, or type that line again.");
}

} // namespace vantora
