#pragma once
#include "platform/AtomicFile.h"
#include "platform/Message.h"
#include "platform/SpoolFile.h"
#include "platform/TypedQuery.h"

#include <QString>

#include <optional>

namespace vantora::reports {

// The bill view's query mode: the statement typed in its query field written to an HTML table
// (OpenQuery1.html in the home) or to a text file of 20-character columns that the report
// viewer shows, both the owner's alone. The statement runs in the query worker (db::TypedQuery):
// one SELECT under the guard, within the bounds; the worker lays the file out
// (QueryExportWriter) and sends it as the rows are read, and the file takes each piece as it
// arrives. Either file is written whole or not at all: a failure, a stop or a lost worker leaves
// the earlier file as it was. A failure of the statement is a box titled "Error " and its
// number; a stop by the clerk a plain box.
//
// Both are started, then answered while the window serves its event loop (forms::awaitAnswer
// on query()), then finished.

// " Not any data selected for you for this Filter", titled "No Data Found".
Message noDataForFilter();

// The box of a typed statement that gave no whole file: titled with the engine's code where
// there is one, a plain box when the clerk stopped it, a warning when the worker is of another
// version than the program; `unwritten` is what the file said when it
// could not take a piece.
Message typedQueryFailure(const db::TypedQuery& query, const FileStatus& unwritten = {});

// The HTML export to `path`: the file is made beside it and takes the pieces as they arrive.
class HtmlExport {
public:
    explicit HtmlExport(const QString& path);

    // Makes the new file and starts the statement. Nothing, or the box when the file cannot be
    // made (the statement is then not run).
    std::optional<Message> start(const db::Database& db, const QString& sql, const db::QueryBounds& bounds = {});
    db::TypedQuery& query() { return query_; }
    // Once answered: the file put in place (with only its opening line when the result is
    // empty), then " Check your File in " and the path, or the empty result's box; otherwise the
    // box of what went wrong, and the earlier file as it was.
    Outcome finish();

private:
    QString path_;
    AtomicFile file_;
    db::TypedQuery query_;
};

// The text export: kept aside while it arrives (the file's name is asked once the answer is
// there), then written to the path the clerk names.
class TextExport {
public:
    // Starts the statement, its file kept aside in the home. Nothing, or the box when it cannot be.
    std::optional<Message> start(const db::Database& db, const QString& sql, const db::QueryBounds& bounds = {});
    db::TypedQuery& query() { return query_; }
    // Once answered: nothing when the whole file is there, otherwise the box of what went wrong.
    std::optional<Message> failure() const;
    // Writes the file whole to `path` (empty when the result is), then records `listEntry` (the
    // path as the user gave it) in the report list. Accepted when the report viewer is to show
    // it; otherwise the boxes say why not (no rows, or a failure).
    Outcome save(const QString& path, const QString& listEntry);

private:
    SpoolFile spool_;
    FileStatus spooled_;
    db::TypedQuery query_;
};

} // namespace vantora::reports
