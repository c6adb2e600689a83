#pragma once
#include <QStringList>

namespace vantora::queryworker {

// The query worker's whole run: the command line names the database, the bounds and the file
// to make ("<database> <rows> <bytes> <engine memory> html|text"), `in` brings the key and the
// statement (db::wire), `out` takes the file in pieces as the rows are read, then the end (done
// with the count of rows, or the failure). The database is opened read only and the statement
// runs under the guard (db::GuardedReader) with the engine's limits for statements from outside.
// Returns the exit code: 0 when an answer was sent (the file or a failure), 2 when the request
// could not be read.
int serve(const QStringList& args, int in, int out);

} // namespace vantora::queryworker
