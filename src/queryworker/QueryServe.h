#pragma once
#include <QStringList>

namespace vantora::queryworker {

// The query worker's whole run: the command line names the database and the bounds
// ("<database> <rows> <bytes> <engine memory>"), `in` brings the key and the statement
// (db::wire), `out` takes the heads, the rows as they are read and the end (done or the
// failure). The database is opened read only and the statement runs under the guard
// (db::GuardedReader) with the engine's limits for statements from outside. Returns the exit
// code: 0 when an answer was sent (rows or a failure), 2 when the request could not be read.
int serve(const QStringList& args, int in, int out);

} // namespace vantora::queryworker
