#pragma once
#include "clientinfo/Brokerage.h"
#include "clientinfo/ClientMaster.h"
#include "clientinfo/SegmentBalances.h"
#include "platform/Db.h"
#include "platform/Message.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vantora::clientinfo {

// Everything the client-information screen shows for one account.
struct ClientInfo {
    QString acno;      // the account as typed, in upper case
    QString name;      // its ACMFAS name in upper case; empty for a client known only in CLIENT
    // By kInfoSegments; nothing where the account has no ACMFAS row in the segment.
    std::array<std::optional<SegmentBalance>, kInfoSegments.size()> segments;
    std::optional<QString> phone;      // the NSE row's phone, else the BSE row's
    std::optional<QString> pickerDate; // the last as-on date shown, as stored
    std::optional<ClientMaster> master;
    std::optional<Message> message;    // the client is missing from the client master
    std::optional<BrokeragePanel> brokerage; // loaded only for a client in the client master
    int firstTab = 0;                  // 1 (the client master) when the account has no ACMFAS name
};

// The client screen's load for the account typed at the entry (`entered`, as typed) and the
// name the entry found. Every value is bound, so an apostrophe only fails to match.
// `segCode` is the working segment: the load walks it through the six segments and leaves
// it at "MCX", as the screen always has.
ClientInfo loadClientInfo(db::Database& db, int32_t branchCode, const QString& entered, const QString& acnoName,
                          QString& segCode);

} // namespace vantora::clientinfo
