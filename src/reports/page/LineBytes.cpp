/*
 * Implements the appenders of LineBytes that need more than a single append. Text goes through the
 * code page, and fit pads or shortens a piece to its width. Amounts and numbers are appended by
 * the shared formatters. cp1252Of converts database text only when some byte is outside ASCII.
 */
#include "reports/page/LineBytes.h"

#include "platform/TextCodec.h"
#include "reports/Formatters.h"

#include <QString>

#include <algorithm>

namespace vantora::reports {

LineBytes& LineBytes::text(QStringView text)
{
    appendCp1252(bytes_, text);
    return *this;
}

LineBytes& LineBytes::padded(std::string_view bytes, int width, bool cut)
{
    const std::size_t at = bytes_.size();
    bytes_ += bytes;
    return fit(at, width, cut);
}

LineBytes& LineBytes::fit(std::size_t at, int width, bool cut)
{
    // A negative width leaves no room, and the final blanks call then appends nothing.
    const std::size_t room = static_cast<std::size_t>(std::max(width, 0));
    // With width 5, "ABCDEFG" becomes "ABCDE" when cut is set. Without cut it becomes "*" followed
    // by 4 blanks.
    if (bytes_.size() - at > room) {
        if (cut) {
            bytes_.resize(at + room);
        } else {
            bytes_.resize(at);
            bytes_ += '*';
        }
    }
    // A shorter piece is padded, so "AB" in width 5 gets 3 blanks.
    return blanks(width - static_cast<int>(bytes_.size() - at));
}

LineBytes& LineBytes::amount(Money m, int width)
{
    appendAmount(bytes_, m, width, 2);
    return *this;
}

LineBytes& LineBytes::number(double value)
{
    appendNumber(bytes_, value);
    return *this;
}

LineBytes& LineBytes::twoDigits(int n)
{
    // Only the last two digits are kept: 2024 gives "24", and 7 gives "07".
    bytes_ += static_cast<char>('0' + n / 10 % 10);
    bytes_ += static_cast<char>('0' + n % 10);
    return *this;
}

std::string_view cp1252Of(std::string_view utf8, std::string& scratch)
{
    // For "ABC" the OR of the bytes stays below 0x80, so the input is returned unchanged. Any
    // multibyte UTF-8 character sets the top bit.
    unsigned char high = 0; // the bits of every byte: a text is ASCII when none has the top bit
    for (const char c : utf8)
        high |= static_cast<unsigned char>(c);
    if (high < 0x80)
        return utf8;
    scratch.clear();
    appendCp1252(scratch, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    // The returned view points into scratch, so it is valid only until the caller reuses scratch.
    return scratch;
}

} // namespace vantora::reports
