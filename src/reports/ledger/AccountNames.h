#pragma once
#include "platform/Db.h"

#include <QHash>
#include <QString>

#include <optional>

namespace vantora::reports {

// The names of account numbers, as the ledger and the voucher view show them beside a number:
// the NAM of the first ACMFAS row of the number in any segment, each number looked up once for
// as long as the cache lives.
class AccountNames {
public:
    explicit AccountNames(db::Database& db);
    // The name of the number as given; nothing when no account has it. Throws db::Error when
    // the database fails.
    std::optional<QString> find(const QString& number);

private:
    db::Statement name_;
    QHash<QString, std::optional<QString>> names_;
};

} // namespace vantora::reports
