#pragma once
#include "reports/Money.h"

#include <QString>

#include <string>

namespace vantora::reports {

// The text helpers behind every report column. Their output is part of the report formats.

// An amount in Indian grouping (12,34,567.89), "-" before the first digit when below zero,
// decimals cut (never rounded), right-justified in exactly `width` characters; a text that does
// not fit shows as blanks and "*". Integer digits and decimals come from one positional text of
// the amount rounded to 15 significant digits, so 99.99999999999999 prints 100.00.
// `flag` is accepted and not read (callers pass 1); callers pass 2 decimals.
QString FormatAmount(double amount, int width, int flag, int decimals);
// The same for an exact amount: its own digits, no rounding at all.
QString FormatAmount(Money amount, int width, int flag, int decimals);

// The same two, appended to `out` as bytes (for writers that lay out lines in a buffer kept
// from line to line).
void appendAmount(std::string& out, double amount, int width, int decimals);
void appendAmount(std::string& out, Money amount, int width, int decimals);

// The text left-justified in exactly `width` characters; a longer text is cut to the width,
// or, without cut, becomes "*" and blanks.
QString PadText(const QString& text, int width, bool cut);

// The file name after the last "\" (or "/") of a path; a path without a separator is a name.
QString FileNameOfPath(const QString& path);

// A number as plain decimal text, rounded to 15 significant digits: 12345, -3, 1.5.
QString NumberText(double value);
void appendNumber(std::string& out, double value);

// "Dr" below zero, "Cr" above zero, two blanks at zero (a negative zero included).
QString DrCr(double amount);
QString DrCr(Money amount);

} // namespace vantora::reports
