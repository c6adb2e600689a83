#pragma once
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/QueryRequest.h"
#include "platform/Message.h"
#include "platform/QueryGuard.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace vantora::clientinfo {

// The rows of a query window's statement, read whole: values as the database holds them (an
// invalid QVariant for Null), shown through the column formats.
struct QueryResult {
    QStringList headers; // the field names in upper case
    std::vector<CellFormat> formats;
    std::vector<std::vector<QVariant>> rows;
};

// What a query window shows after a run. A refused, empty or failed run leaves the grid as it
// was and says why in `message`.
struct QueryOutcome {
    std::optional<QueryResult> result;     // the new rows, when there are any
    std::optional<Message> message;
    std::optional<QString> total;          // value windows: the total in the "0.00" form
    std::optional<QString> valuationDate;  // value windows: SECUVALDATE as stored
    std::optional<QString> holdingStamp;   // holding window: the time stamp of the last holding load
};

// Runs a query window's request through the guard (db::GuardedReader) on the read-only twin of
// the provider's connection, within the bounds and for as long as keepGoing says: the LOGIN
// guard first, then the statement (one SELECT only), the window's extra line, and the rows.
QueryOutcome runQuery(const ConnectionProvider& provider, QueryWindow window, const QueryRequest& request,
                      const db::KeepGoing& keepGoing = {}, const db::QueryBounds& bounds = {});

// The text of a cell in its column's format; an empty text for Null.
QString cellText(const QVariant& value, CellFormat format);

} // namespace vantora::clientinfo
