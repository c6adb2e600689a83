/*
 * Checks Money, an amount kept as whole units where one rupee is 10000 units (0.29 gives 2900).
 * Conversion from double rounds to the nearest unit with halves away from zero, so 0.00005 gives 1
 * and -0.00005 gives -1, and ±1e30 clamps to ±9000000000000000000 units. Sums stay exact where
 * doubles drift, and the sign tests treat the default Money as zero.
 */
#include "reports/Money.h"

#include <gtest/gtest.h>

using namespace vantora::reports;

TEST(Money, FromStoredDoubles)
{
    const struct {
        double rupees;
        int64_t units;
    } cases[] = {
        {0.0, 0},          {-0.0, 0},          {0.29, 2900},         {0.1, 1000},
        {1234.5678, 12345678}, {-1234.5678, -12345678}, {99.99999999999999, 1000000},
        {0.00005, 1},      {-0.00005, -1},     {0.00004999, 0},      {123456789.12, 1234567891200},
        {1e30, 9000000000000000000}, {-1e30, -9000000000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.rupees).units(), c.units) << c.rupees;
}

TEST(Money, SumsAreExactWhereDoublesDrift)
{
    // 0.1 + 0.2 - 0.3 leaves a residue in doubles; the same sum in Money is exactly zero.
    Money balance = Money::fromDouble(0.1) + Money::fromDouble(0.2) - Money::fromDouble(0.3);
    EXPECT_TRUE(balance.isZero());
    double drift = 0;
    Money exact;
    // A thousand additions of 0.01 miss 10.0 in doubles, yet the Money total equals 10.0 exactly.
    for (int i = 0; i < 1000; ++i) {
        drift += 0.01;
        exact += Money::fromDouble(0.01);
    }
    EXPECT_NE(drift, 10.0);
    EXPECT_EQ(exact, Money::fromDouble(10.0));
    EXPECT_DOUBLE_EQ(exact.toDouble(), 10.0);
}

TEST(Money, SignsAndAbs)
{
    const Money debit = Money::fromDouble(-12.5);
    EXPECT_TRUE(debit.isNegative());
    EXPECT_FALSE(debit.isPositive());
    EXPECT_EQ(debit.abs(), Money::fromDouble(12.5));
    EXPECT_EQ(-debit, Money::fromDouble(12.5));
    EXPECT_LT(debit, Money());
    EXPECT_FALSE(Money().isNegative());
    EXPECT_FALSE(Money().isPositive());
}
