#pragma once
#include "reports/Money.h"

#include <QString>

#include <optional>

namespace vantora::reports::bill {

// The bill tables keep every amount, quantity, time and date as text, as the head office wrote
// it; the build stores a blank for an empty field. These turn such texts into the bill view's
// cells.

// The amount of a text: a blank counts 0; nothing when the text is no number.
std::optional<Money> amountOf(const QString& text);
// An amount rounded to two decimals with at least `integerDigits` digits before the point:
// "0.00" (1) or "00.00" (2, so 5.5 shows 05.50).
QString fixed2(Money amount, int integerDigits = 1);
// A stored amount as a cell: empty when blank, the stored text when it is no number.
QString amountCell(const QString& text, int integerDigits = 1);
// A stored quantity: empty when blank or 0, else as stored.
QString quantityCell(const QString& text);
// A stored time of day as HH:MM:SS; the stored text when it is no time.
QString timeCell(const QString& text);
// A stored date (ISO, DD/MM/YYYY or DD-MM-YYYY) as DD/MM/YYYY; the stored text when it is none.
QString dateCell(const QString& text);

} // namespace vantora::reports::bill
