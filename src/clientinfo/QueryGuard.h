#pragma once
#include "clientinfo/QueryRequest.h"
#include "platform/Db.h"

#include <QString>

#include <optional>

namespace vantora::clientinfo {

// Statements that mention LOGIN anywhere, in any letter case, are never run; nor values that do.
bool mentionsLogin(const QueryRequest& request);

// Prepares `sql` with `values` bound when it is exactly one read-only SELECT taking that many
// values; otherwise nothing, with the reason in `refusal`.
std::optional<db::Statement> prepareSelect(db::Database& db, const QString& sql, const QStringList& values,
                                           QString* refusal);

} // namespace vantora::clientinfo
