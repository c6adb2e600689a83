#pragma once
#include "platform/Db.h"
#include "platform/QueryGuard.h"
#include "platform/QueryWire.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

class QProcess;

namespace vantora::db {

// A statement the clerk typed, run in a process of its own: the query worker vantora-query
// (queryworker/), started for it beside the program, else where VANTORA_QUERY_WORKER names it.
// One step of the engine can run for minutes or take gigabytes (a pattern match, a format,
// preparing a statement), which no check between steps sees; in a process of its own it costs
// the program nothing, and the program can always end it.
//
// The worker opens the connection's file read only with its key, which reaches it through its
// input pipe only, and runs the statement under the guard (GuardedReader) with the engine's
// limits for statements from outside. The system bounds it: kWorkerMemory of address space, no
// core file, no file written, and it dies with the program. Rows come back as they are read
// and are counted here against the same bounds; past one the worker is ended.
//
// Nothing here waits: start() returns at once and answered() is emitted once, when the rows
// are all there, a failure came back, the clerk stopped it, or the worker ended without an
// answer. A window serves its event loop meanwhile; waitForAnswer() is for callers without one.
class TypedQuery : public QObject {
    Q_OBJECT

public:
    enum class Ending {
        Running,
        Rows,    // every row is there
        Failed,  // the worker's failure (refused, the engine's error, a bound): failure()
        Stopped, // stop() ended it
        Lost,    // the worker ended without an answer (its memory limit, a crash, a kill)
    };

    // The most address space the worker may take: its memory never grows the program's.
    static constexpr int64_t kWorkerMemory = int64_t{512} << 20;

    explicit TypedQuery(QObject* parent = nullptr);
    // Ends a worker still running with a kill, without waiting for it.
    ~TypedQuery() override;
    TypedQuery(const TypedQuery&) = delete;
    TypedQuery& operator=(const TypedQuery&) = delete;

    // The worker program: beside this program's executable, else VANTORA_QUERY_WORKER.
    static QString workerPath();

    // Starts the worker on `db`'s file and key. A worker that cannot start ends it as Lost.
    void start(const Database& db, const QString& sql, const QueryBounds& bounds = {});
    // Ends the worker at once with a kill: Stopped.
    void stop();
    // Reads what the worker sends until it has answered or `ms` have passed; true once answered.
    bool waitForAnswer(int ms);

    Ending ending() const { return ending_; }
    // The field names as the statement gives them.
    const QStringList& heads() const { return heads_; }
    // Each row's values: an invalid QVariant for Null, qlonglong, double or QString.
    std::vector<std::vector<QVariant>>& rows() { return rows_; }
    // Failed: the worker's code and text. Stopped: SQLITE_INTERRUPT. Lost: what became of it.
    const Error& failure() const { return failure_; }
    // The worker's process id while it runs; 0 otherwise.
    int64_t workerId() const;

signals:
    void answered();

private:
    void readOutput();
    bool take(const wire::Frame& frame);
    void endUnreadable();
    void workerEnded();
    void end(Ending ending, const Error& failure = Error(""));
    void release();

    QProcess* process_ = nullptr;
    std::optional<wire::FrameReader> frames_;
    std::optional<ReadBudget> budget_;
    Ending ending_ = Ending::Running;
    Error failure_{""};
    QStringList heads_;
    std::vector<std::vector<QVariant>> rows_;
};

} // namespace vantora::db
