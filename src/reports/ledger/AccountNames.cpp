#include "reports/ledger/AccountNames.h"

namespace vantora::reports {

AccountNames::AccountNames(db::Database& db)
    : name_(db.prepare("SELECT NAM FROM ACMFAS WHERE ACNO = ?1 ORDER BY rowid LIMIT 1"))
{
}

std::optional<QString> AccountNames::find(const QString& number)
{
    auto found = names_.constFind(number);
    if (found == names_.constEnd()) {
        name_.reset();
        name_.bind(1, number);
        found = names_.insert(number, name_.step() ? std::optional<QString>(name_.getText(0)) : std::nullopt);
    }
    return *found;
}

} // namespace vantora::reports
