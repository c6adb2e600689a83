#pragma once
#include <QString>

namespace vantora::balances {

// A stored number as plain text, as the lists show a branch code or an amount without
// formatting: the reports' NumberText (12 gives "12", 1234.5 gives "1234.5"), and nothing for
// an infinity.
QString plainNumber(double value);

} // namespace vantora::balances
