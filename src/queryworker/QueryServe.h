#pragma once
#include <QByteArray>
#include <QStringList>

namespace vantora::queryworker {

// The query worker's whole run: the command line names the database, the bounds and the file
// to make ("<database> <rows> <bytes> <engine memory> html|text"), `in` brings the program's
// version, then the key and the statement (db::wire), `out` takes this worker's `version`, the
// file in pieces as the rows are read, then the end (done with the count of rows, or the
// failure). A program of another version is answered with `version` alone, one of the earlier
// protocol (which sends the key first) with a failure that tells its clerk what to do. The
// database is opened read only and the statement runs under the guard (db::GuardedReader) with
// the engine's limits for statements from outside.
// Returns the exit code: 0 when an answer was sent (the file, a failure or the version alone),
// db::wire::kUnreadRequest when the request could not be read.
int serve(const QStringList& args, int in, int out, const QByteArray& version);

} // namespace vantora::queryworker
