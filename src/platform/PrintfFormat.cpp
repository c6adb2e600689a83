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

// The printf values as a format takes them, in order.
class PrintfValues {
public:
    PrintfValues(int count, const std::function<int64_t(int)>& intValue) : count_(count), intValue_(intValue) {}
    // The engine reads a `*` as an int, and as 0 once the values have run out.
    int nextInt() { return used_ < count_ ? static_cast<int>(static_cast<int32_t>(intValue_(used_++))) : 0; }
    // A conversion's own value, when one is left.
    void takeOne()
    {
        if (used_ < count_)
            ++used_;
    }
    int used() const { return used_; }

private:
    int count_;
    const std::function<int64_t(int)>& intValue_;
    int used_ = 0;
};

char charAt(std::string_view format, std::size_t at)
{
    return at < format.size() ? format[at] : '\0';
}

// A width or precision at `at`, in digits or given by `*`; `none` is what a `*` of the lowest
// int gives.
int readSize(std::string_view format, std::size_t& at, PrintfValues& values, int none)
{
    if (charAt(format, at) != '*')
        return writtenNumber(format, at);
    ++at;
    const int n = values.nextInt();
    return n < 0 ? sizeOf(n, none) : n;
}

// What stands between a conversion's % and its type: flags, width, precision and the size
// letters. Reads from `at`, just after the %, and leaves it on the type, which goes in `p`.
void readSpec(std::string_view format, std::size_t& at, PrintfValues& values, PrintfPiece& p)
{
    while (isOneOf(charAt(format, at), "-+ #!0"))
        ++at;
    p.width = readSize(format, at, values, 0);
    if (charAt(format, at) == '.') {
        ++at;
        p.precision = readSize(format, at, values, -1);
    }
    if (charAt(format, at) == 'l') {
        ++at;
        if (charAt(format, at) == 'l')
            ++at;
    }
    p.type = charAt(format, at);
}

bool isKnownType(char type)
{
    return isOneOf(type, kWholeNumber) || isOneOf(type, kReal) || isOneOf(type, kText) || isOneOf(type, kNoValue);
}

// The text that the engine copies from `begin`: up to the next %, or to the end when a lone %
// ends the format there.
PrintfPiece textPiece(std::string_view format, std::size_t begin)
{
    const std::size_t next = format[begin] == '%' ? format.size() : format.find('%', begin);
    return PrintfPiece{.begin = begin, .end = next == std::string_view::npos ? format.size() : next};
}

} // namespace

std::vector<PrintfPiece> printfPieces(std::string_view format, int values, const std::function<int64_t(int)>& intValue)
{
    std::vector<PrintfPiece> pieces;
    PrintfValues taken(values, intValue);
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%' || i + 1 == format.size()) {
            pieces.push_back(textPiece(format, i));
            i = pieces.back().end;
            continue;
        }
        PrintfPiece p{.begin = i, .conversion = true, .firstValue = taken.used()};
        ++i;
        readSpec(format, i, taken, p);
        if (!isKnownType(p.type))
            break;
        if (!isOneOf(p.type, kNoValue))
            taken.takeOne();
        p.valueCount = taken.used() - p.firstValue;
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
