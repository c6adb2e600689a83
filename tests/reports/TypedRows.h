#pragma once
// A typed statement run as the bill's query mode runs it, through the query worker; the test
// has no window to serve, so it waits for the answer here.
#include "QueryWorker.h"
#include "reports/export/QueryExport.h"

#include <optional>

namespace vantora::test {

// The statement's rows, or nothing with the box in `failure`. A worker still running after
// `stopAfterMs` is stopped, as the clerk would.
inline std::optional<reports::QueryRows> typedRows(const db::Database& db, const QString& sql, Message* failure,
                                                   const db::QueryBounds& bounds = {}, int stopAfterMs = 60'000)
{
    useQueryWorker();
    db::TypedQuery query;
    query.start(db, sql, bounds);
    if (!query.waitForAnswer(stopAfterMs))
        query.stop();
    return reports::queryRowsOf(query, failure);
}

// The HTML export of a typed statement: its rows written to `path`, or its failure's box.
inline Outcome typedHtml(const db::Database& db, const QString& sql, const QString& path,
                         const db::QueryBounds& bounds = {})
{
    Message failure;
    const std::optional<reports::QueryRows> rows = typedRows(db, sql, &failure, bounds);
    return rows ? reports::exportQueryHtml(*rows, path) : Outcome().say(failure);
}

} // namespace vantora::test
