#pragma once
#include <QString>

#include <cstdint>
#include <optional>

// How the client, margin and holding windows turn numbers into text. One rounding
// rule serves every form: the value's decimal text of 15 significant digits, rounded half away
// from zero at the last place shown (2.675 gives 2.68, -2.675 gives -2.68), so that what a
// label shows never depends on the binary noise of a double.
namespace vantora {

// Two decimals, at least one digit before the point, no grouping, a leading minus:
// the "0.00", "Fixed" and "#####0.00" forms (1234567.5 gives 1234567.50, -0.5 gives -0.50).
// A value that rounds to zero shows without a minus.
QString fixed2Text(double value);
// Two decimals without a digit before the point for an amount below 1: the "######.00" form
// (0.5 gives .50, -0.5 gives -.50, 0 gives .00).
QString pointFixed2Text(double value);
// The value rounded to whole hundredths by the same rule (2.675 gives 268).
int64_t roundedCents(double value);
// Hundredths shown in the "0.00" form (-5 gives -0.05).
QString centsText(int64_t cents);

// A number's default text: up to 15 significant digits, no trailing zeros, no grouping
// (0.05, 12, 0, -1.5); 1E+15 and beyond, and below 1E-05, in exponent form (1E+20, 2.5E-07).
QString numberText(double value);

// A label's text read back as a number: digits with an optional sign, point and grouping
// commas, blanks around; nothing for anything else.
std::optional<double> numberFromText(const QString& text);

} // namespace vantora
