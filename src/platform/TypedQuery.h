#pragma once
#include "platform/Db.h"
#include "platform/QueryGuard.h"
#include "platform/QueryWire.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QProcess;

namespace vantora::db {

// A statement the clerk typed, run in a process of its own: the query worker vantora-query
// (queryworker/), started for it beside the program, else in ../libexec/vantora/ from its real
// path (installed), as found when the program started; else where VANTORA_QUERY_WORKER names it.
// The worker must be of the program's version (db::wire): one of another version, left by an
// upgrade of the package under the running program, is refused before it is handed the key.
// One step of the engine can run for minutes or take gigabytes (a pattern match, a format,
// preparing a statement), which no check between steps sees; in a process of its own it costs
// the program nothing, and the program can always end it.
//
// The worker opens the connection's file read only with its key, which reaches it through its
// input pipe only, and runs the statement under the guard (GuardedReader) with the engine's
// limits for statements from outside. The system bounds it: kWorkerMemory of address space, no
// core file, no file written, and it dies with the program. It lays the answer out as the
// export file asked for and sends the file in pieces as the rows are read; each piece goes to
// the sink as it arrives, so the program never holds the answer, nor builds the file itself.
//
// Nothing here waits: start() returns at once and answered() is emitted once, when the file is
// whole, a failure came back, the clerk stopped it, the sink could not take a piece, or the
// worker ended without an answer. A window serves its event loop meanwhile; waitForAnswer() is
// for callers without one.
class TypedQuery : public QObject {
    Q_OBJECT

public:
    enum class Ending {
        Running,
        Done,      // the whole file went to the sink: rowCount()
        Failed,    // the worker's failure (refused, the engine's error, a bound): failure()
        Stopped,   // stop() ended it
        Lost,      // the worker ended without an answer (a crash, a kill), or sent what cannot be read
        Unwritten, // the sink refused a piece; its owner knows why
        OtherVersion, // the worker is of another version than the program: failure() says what to do
    };

    // Takes the next piece of the file; false when it cannot, which ends the run.
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    // The most address space the worker may take: its memory never grows the program's.
    static constexpr int64_t kWorkerMemory = int64_t{512} << 20;

    // The largest file an answer within `bounds` can make (each byte of a value is at most eight
    // in the HTML table): a worker that sends more is ended.
    static int64_t exportLimit(const QueryBounds& bounds);

    explicit TypedQuery(QObject* parent = nullptr);
    // Ends a worker still running with a kill, without waiting for it.
    ~TypedQuery() override;
    TypedQuery(const TypedQuery&) = delete;
    TypedQuery& operator=(const TypedQuery&) = delete;

    // Finds the worker from this program's file, first thing in main(): an upgrade of the
    // package replaces that file under the running program, after which it cannot be found from
    // it. Later calls keep what the first found.
    static void findWorkerAtStart();
    // The worker program: beside this program's executable, else in ../libexec/vantora/ from it,
    // as found at start; else VANTORA_QUERY_WORKER.
    static QString workerPath();

    // Starts the worker on `db`'s file and key, the answer to be laid out as `form` and given to
    // `sink` piece by piece. A worker that cannot start ends it as Lost.
    void start(const Database& db, const QString& sql, wire::ExportForm form, Sink sink,
               const QueryBounds& bounds = {});
    // Ends the worker at once with a kill: Stopped.
    void stop();
    // Reads what the worker sends until it has answered or `ms` have passed; true once answered.
    bool waitForAnswer(int ms);

    Ending ending() const { return ending_; }
    // Done: how many rows the answer has.
    int64_t rowCount() const { return rows_; }
    // Failed: the worker's code and text. Stopped: SQLITE_INTERRUPT. Lost: what became of it.
    const Error& failure() const { return failure_; }
    // The worker's process id while it runs; 0 otherwise.
    int64_t workerId() const;

signals:
    void answered();

private:
    void readOutput();
    bool greeted(const wire::Frame& frame);
    bool take(const wire::Frame& frame);
    void endUnreadable();
    void workerEnded();
    void end(Ending ending, const Error& failure = Error(""));
    void release();

    QProcess* process_ = nullptr;
    wire::FrameReader frames_;
    QByteArray request_; // the key and the statement, sent once the worker's version is the program's
    bool greeted_ = false;
    bool heard_ = false; // the worker has sent something
    Sink sink_;
    int64_t limit_ = 0;
    int64_t sent_ = 0;
    int64_t rows_ = 0;
    Ending ending_ = Ending::Running;
    Error failure_{""};
};

} // namespace vantora::db
