#pragma once
#include <compare>
#include <cstdint>

namespace vantora::reports {

// An exact amount of money in whole 1/10,000 rupees. The database keeps amounts as doubles;
// every sum, running balance and total of a report adds Money instead, so a balance that comes
// back to zero is exactly zero and ten credits of 0.10 make exactly 1.00.
class Money {
public:
    static constexpr int64_t kUnitsPerRupee = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) { return Money(units); }
    // The stored double, to the nearest 1/10,000 rupee.
    static Money fromDouble(double rupees);

    constexpr int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / kUnitsPerRupee; }

    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isPositive() const { return units_ > 0; }
    constexpr bool isNegative() const { return units_ < 0; }
    constexpr Money abs() const { return Money(units_ < 0 ? -units_ : units_); }

    constexpr Money operator-() const { return Money(-units_); }
    constexpr Money& operator+=(Money other) { units_ += other.units_; return *this; }
    constexpr Money& operator-=(Money other) { units_ -= other.units_; return *this; }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(int64_t units) : units_(units) {}
    int64_t units_ = 0;
};

} // namespace vantora::reports
