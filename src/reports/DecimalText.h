#pragma once
#include <string>

namespace vantora::reports {

// The digits of |x| rounded to 15 significant digits, written positionally (never with an
// exponent): integer digits without leading zeros ("0" for none) and the digits after the point
// with trailing zeros dropped. 99.99999999999999 gives "100" and ""; 2.675 gives "2" and "675".
struct DecimalText {
    std::string integer;
    std::string fraction;
    bool finite = true;
};
DecimalText decimalText15(double x);

} // namespace vantora::reports
