#pragma once
#include "clientinfo/QueryRequest.h"
#include "platform/Db.h"
#include "platform/Message.h"

#include <QString>

#include <optional>

namespace vantora::clientinfo {

// The only depository participant whose holdings the branch database carries.
inline constexpr const char* kHouseDpId = "IN904217";

// What F2 and F3 of the client screen do for a demat account: a message, or the holding
// window's request and caption.
struct HoldingLookup {
    std::optional<Message> message;
    std::optional<QueryRequest> request;
    QString caption;
};

// Holdings of the client id at the participant: only the house participant's accounts
// (compared exactly) that have at least one holding row get the request.
HoldingLookup lookupHolding(db::Database& db, const QString& clientId, const QString& dpId);

} // namespace vantora::clientinfo
