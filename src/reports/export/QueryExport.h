#pragma once
#include "platform/Message.h"
#include "platform/TypedQuery.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantora::reports {

// The bill view's query mode: the statement typed in its query field written to an HTML table
// (OpenQuery1.html in the home) or to a text file of 20-character columns that the report
// viewer shows, both the owner's alone. The statement runs in the query worker (db::TypedQuery):
// one SELECT under the guard, within the bounds. A failure of the statement is a box titled
// "Error " and its number; a stop by the clerk a plain box.

// The rows of a typed statement, read whole: the field names in upper case, and each value as
// text (empty for Null).
struct QueryRows {
    QStringList headers;
    std::vector<QStringList> rows;
};

// The rows of a typed statement that has its answer, as text: the heads in upper case, whole
// numbers as digits, decimals as the formatters write them, Null as nothing. Nothing when it was
// refused, failed, reached a bound, was stopped or ended without an answer; `failure` then holds
// the box (titled with the engine's code where there is one).
std::optional<QueryRows> queryRowsOf(db::TypedQuery& query, Message* failure);

// The HTML table: the table's opening line, then (with rows) a head row of the field names on
// black and a row per record, one cell a line, every text escaped. CR LF lines when written.
QStringList htmlTableLines(const QueryRows& rows);
// The text layout: a head line of the field names, then a line per record; each text fixed to
// a 20-character column (cut when longer) and followed by one blank. Nothing without rows.
QStringList fixedColumnLines(const QueryRows& rows);

// " Not any data selected for you for this Filter", titled "No Data Found".
Message noDataForFilter();

// The HTML export of rows already read to `path`: the file is written whole (with only its
// opening line when the result is empty), then " Check your File in " and the path, or the
// empty result's box.
Outcome exportQueryHtml(const QueryRows& rows, const QString& path);

// The text export of rows already read to `path`: written whole (empty when the result is),
// then `listEntry` (the path as the user gave it) recorded in the report list. Accepted when
// the report viewer is to show it; otherwise the boxes say why not (no rows, or a failure).
Outcome exportQueryText(const QueryRows& rows, const QString& path, const QString& listEntry);

} // namespace vantora::reports
