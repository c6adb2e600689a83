/*
 * Caches account names by number, querying ACMFAS at most once per number through one prepared
 * statement that is reused for every miss.
 */
#include "reports/ledger/AccountNames.h"

#include "platform/TextCodec.h"

namespace vantora::reports {

AccountNames::AccountNames(db::Database& db) : name_(db.prepare(kSql)) {}

std::optional<QString> AccountNames::find(const QString& number)
{
    const AccountName* name = findStored(number.toUtf8().toStdString());
    return name ? std::optional<QString>(name->text) : std::nullopt;
}

const AccountName* AccountNames::findStored(std::string_view number)
{
    auto found = names_.find(number);
    if (found == names_.end()) {
        name_.reset();
        name_.bind(1, number);
        std::optional<AccountName> name;
        if (name_.step()) {
            name = AccountName{name_.getText(0), {}};
            appendCp1252(name->cp1252, name->text);
        }
        // Misses are cached as empty too, so an unknown number is not queried again; unordered_map
        // keeps element addresses across rehashing, so the returned pointers stay valid.
        found = names_.emplace(std::string(number), std::move(name)).first;
    }
    return found->second ? &*found->second : nullptr;
}

} // namespace vantora::reports
