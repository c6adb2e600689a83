#pragma once
#include "platform/Db.h"
#include "platform/Message.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vantora::clientinfo {

// What the account-number entry found for a typed account number.
struct AccountLookup {
    QString enteredAcno;  // the number as typed
    QString acnoName;     // NAM of the first ACMFAS row; empty without one
    QString foundAcno;    // ACNO of that row; empty without one
    bool found = false;   // in ACMFAS or, failing that, in CLIENT: the client screen opens
    std::optional<Message> message; // "NEW CLIENT - NO ENTRIES IN FAS " when ACMFAS had no row
};

// Looks the account up in the branch's ACMFAS rows of any segment, then in its CLIENT rows.
// The number is bound as typed, so any character (an apostrophe too) is only compared.
AccountLookup lookupAccount(db::Database& db, int32_t branchCode, const QString& entered);

} // namespace vantora::clientinfo
