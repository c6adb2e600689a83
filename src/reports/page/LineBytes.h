#pragma once
#include "reports/Money.h"

#include <QByteArrayView>
#include <QStringView>

#include <string>
#include <string_view>

namespace vantora::reports {

// One line of a text report laid out in its Windows-1252 bytes, in a buffer that keeps its room
// from line to line: a writer of many lines clears it, appends the line's pieces and hands it
// to the page, with no allocation once the buffer has grown to a line's length. The pieces lay
// out exactly as the QString formatters do (PadText, FormatAmount, NumberText): each character
// of a text is one byte, '?' where the code page has none.
class LineBytes {
public:
    LineBytes() { bytes_.reserve(256); }

    void clear() { bytes_.clear(); }
    QByteArrayView view() const { return QByteArrayView(bytes_.data(), static_cast<qsizetype>(bytes_.size())); }
    const std::string& bytes() const { return bytes_; }

    // Bytes as they stand: the program's own texts (ASCII) and texts already in the code page.
    LineBytes& raw(std::string_view bytes)
    {
        bytes_ += bytes;
        return *this;
    }
    LineBytes& blanks(int n) { return repeat(' ', n); }
    LineBytes& repeat(char c, int n)
    {
        if (n > 0)
            bytes_.append(static_cast<std::size_t>(n), c);
        return *this;
    }
    // Any text, in the code page.
    LineBytes& text(QStringView text);
    // Bytes in the code page left-justified in exactly `width`: a longer text is cut to the
    // width, or, without cut, becomes "*" and blanks (PadText).
    LineBytes& padded(std::string_view bytes, int width, bool cut);
    // The same for what was appended since `at` (a size() taken before).
    LineBytes& fit(std::size_t at, int width, bool cut);
    std::size_t size() const { return bytes_.size(); }
    // An amount in Indian grouping right-justified in `width`, 2 decimals (FormatAmount).
    LineBytes& amount(Money m, int width);
    // A number as plain decimal text (NumberText).
    LineBytes& number(double value);
    // Two digits, with a leading zero.
    LineBytes& twoDigits(int n);

private:
    std::string bytes_;
};

// A text as the database stores it (UTF-8) in the code page: the bytes themselves when they are
// all ASCII, else their conversion, made in `scratch` (kept by the caller from line to line).
std::string_view cp1252Of(std::string_view utf8, std::string& scratch);

} // namespace vantora::reports
