#pragma once
#include "platform/Db.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vantora::reports {

// The name of an account number: its text, and its Windows-1252 bytes for the report files.
struct AccountName {
    QString text;
    std::string cp1252;
};

// The names of account numbers, as the ledger and the voucher view show them beside a number:
// the NAM of the first ACMFAS row of the number in any segment, each number looked up once for
// as long as the cache lives.
class AccountNames {
public:
    // ?1 the number.
    static constexpr char kSql[] = "SELECT NAM FROM ACMFAS WHERE ACNO = ?1 ORDER BY rowid LIMIT 1";

    explicit AccountNames(db::Database& db);
    // The name of the number as given; nothing when no account has it. Throws db::Error when
    // the database fails.
    std::optional<QString> find(const QString& number);
    // The same for a number as the database stores it (UTF-8); nullptr when no account has it.
    // The name stays where it is for as long as the cache lives.
    const AccountName* findStored(std::string_view number);

private:
    // Looks numbers up by their bytes without making a key of them.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    db::Statement name_;
    std::unordered_map<std::string, std::optional<AccountName>, Hash, std::equal_to<>> names_;
};

} // namespace vantora::reports
