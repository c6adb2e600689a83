#pragma once
#include <QString>

namespace vantora::balances {

// A stored ISO date ("2025-03-31") as the windows and statements show it: "31/03/2025" with
// separator '/', "31-03-2025" with '-'. A text that is no ISO date is returned as it stands.
QString dayMonthYear(const QString& iso, QChar separator);

// A stored number as plain text, as the lists show a branch code or an amount without
// formatting: the reports' NumberText (12 gives "12", 1234.5 gives "1234.5"), and nothing for
// an infinity.
QString plainNumber(double value);

} // namespace vantora::balances
