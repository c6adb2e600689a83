#include "reports/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vantora::reports {

DecimalText decimalText15(double x)
{
    DecimalText out;
    if (!std::isfinite(x)) {
        out.finite = false;
        out.integer = "0";
        return out;
    }
    // Whole numbers of up to 15 digits (voucher numbers, most amounts' integer parts) are exact.
    const double a = std::fabs(x);
    if (a < 1e15 && a == std::floor(a)) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(a)).ptr;
        out.integer.assign(digits, end);
        return out;
    }
    // printf's "%.14e" rounds correctly to 15 significant digits: d.dddddddddddddde±XX.
    // std::to_chars writes the same text without the C library's formatting machinery.
    char buf[40];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific, 14).ptr = '\0';
    std::string digits(1, buf[0]);
    const char* p = buf + 2;
    while (*p != 'e')
        digits += *p++;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0") {
        out.integer = "0";
        return out;
    }
    if (exponent >= 0) {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out.integer = digits + std::string(intLen - digits.size(), '0');
        } else {
            out.integer = digits.substr(0, intLen);
            out.fraction = digits.substr(intLen);
        }
    } else {
        out.integer = "0";
        out.fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

} // namespace vantora::reports
