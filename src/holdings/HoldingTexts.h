#pragma once
#include <QString>

#include <optional>

namespace vantora::holdings {

// The balance as the client display shows it: at least one digit before the point, two after
// it, no grouping, a minus for a negative amount ("0.50", "-1234.00"). Empty for no value.
QString balanceText(std::optional<double> amount);
// The balance as the arrow keys' quick refresh shows it: no digit before the point below 1
// (".50", "-.50", "1234.00").
QString quickBalanceText(std::optional<double> amount);
// A stored date (YYYY-MM-DD, a time may follow) as dd/mm/yyyy; empty for no value.
QString dayText(const std::optional<QString>& isoDate);
// A quantity in general format (12, 12.5); empty for no value.
QString quantityText(std::optional<double> qty);

} // namespace vantora::holdings
