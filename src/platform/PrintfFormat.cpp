#include "platform/PrintfFormat.h"

#include <climits>
#include <cstring>

namespace vantora::db {

namespace {

// The conversions the engine's printf knows, by what they take: a whole number, a real, a text,
// or nothing.
constexpr const char* kWholeNumber = "diuxXop";
constexpr const char* kReal = "feEgG";
constexpr const char* kText = "szqQwc";
constexpr const char* kNoValue = "n%";

bool isOneOf(char c, const char* set)
{
    return c != 0 && std::strchr(set, c) != nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A width or precision written in digits: the engine counts in 32 bits and drops the sign bit.
int writtenNumber(std::string_view format, std::size_t& at)
{
    uint32_t n = 0;
    while (at < format.size() && isDigit(format[at]))
        n = n * 10 + static_cast<uint32_t>(format[at++] - '0');
    return static_cast<int>(n & 0x7fffffff);
}

// A width or precision given by `*` and below zero: the engine takes its size (a width then
// pads on the right); the lowest int has none, and pads nothing or takes the whole text.
int sizeOf(int n, int none)
{
    return n == INT_MIN ? none : -n;
}

} // namespace

std::vector<PrintfPiece> printfPieces(std::string_view format, int values, const std::function<int64_t(int)>& intValue)
{
    std::vector<PrintfPiece> pieces;
    int used = 0;
    // The engine reads a `*` as an int, and as 0 once the values have run out.
    const auto nextInt = [&]() -> int {
        return used < values ? static_cast<int>(static_cast<int32_t>(intValue(used++))) : 0;
    };
    const auto at = [&](std::size_t i) { return i < format.size() ? format[i] : '\0'; };
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%' || i + 1 == format.size()) {
            const std::size_t next = format[i] == '%' ? format.size() : format.find('%', i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            pieces.push_back(PrintfPiece{.begin = i, .end = end});
            i = end;
            continue;
        }
        PrintfPiece p{.begin = i, .conversion = true, .firstValue = used};
        ++i;
        while (isOneOf(at(i), "-+ #!0"))
            ++i;
        if (at(i) == '*') {
            const int width = nextInt();
            p.width = width < 0 ? sizeOf(width, 0) : width;
            ++i;
        } else {
            p.width = writtenNumber(format, i);
        }
        if (at(i) == '.') {
            ++i;
            if (at(i) == '*') {
                const int precision = nextInt();
                p.precision = precision < 0 ? sizeOf(precision, -1) : precision;
                ++i;
            } else {
                p.precision = writtenNumber(format, i);
            }
        }
        if (at(i) == 'l') {
            ++i;
            if (at(i) == 'l')
                ++i;
        }
        p.type = at(i);
        if (!isOneOf(p.type, kWholeNumber) && !isOneOf(p.type, kReal) && !isOneOf(p.type, kText) &&
            !isOneOf(p.type, kNoValue))
            break;
        if (!isOneOf(p.type, kNoValue) && used < values)
            ++used;
        p.valueCount = used - p.firstValue;
        p.end = ++i;
        pieces.push_back(p);
    }
    return pieces;
}

bool asksAtLeast(const PrintfPiece& piece, int64_t longest)
{
    if (!piece.conversion || piece.type == 'n') // %n writes nothing, whatever its width
        return false;
    if (piece.width >= longest)
        return true;
    return piece.precision >= longest && (isOneOf(piece.type, kWholeNumber) || isOneOf(piece.type, kReal));
}

} // namespace vantora::db
