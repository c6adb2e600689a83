#include "platform/TypedQuery.h"

#include "platform/Files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <utility>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vantora::db {

namespace {

const QString kWorkerName = QStringLiteral("vantora-query");

// What became of a worker that ended without an answer, as far as the program can tell, and
// what the clerk can do. A worker that ran out of memory says so itself, in its answer.
QString lostText(QProcess::ExitStatus status, int code)
{
    const QString how = status == QProcess::CrashExit
                            ? QStringLiteral("its process was ended by signal %1 (%2)").arg(code).arg(QString::fromLocal8Bit(::strsignal(code)))
                            : QStringLiteral("its process ended with exit code %1").arg(code);
    return QStringLiteral("The query ended without an answer: %1. Nothing was written. Run it again; if it ends so "
                          "again, narrow it down (a WHERE, a LIMIT).")
        .arg(how);
}

// Run in the worker's process between fork and exec: only calls that are safe there.
void boundWorker(pid_t program)
{
    const rlimit memory{static_cast<rlim_t>(TypedQuery::kWorkerMemory), static_cast<rlim_t>(TypedQuery::kWorkerMemory)};
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &none); // it writes no file; its answer goes down a pipe
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != program) // the program ended before the line above
        ::_exit(127);
}

} // namespace

int64_t TypedQuery::exportLimit(const QueryBounds& bounds)
{
    // Eight bytes a byte of value (a byte that is no UTF-8 becomes "&#65533;"), the lines of
    // each row, and the heads, whose names the engine's statement length bounds; in whole MB.
    constexpr int64_t mb = int64_t{1} << 20;
    const int64_t most = 8 * bounds.bytes + 32 * bounds.rows + 16 * mb;
    return (most + mb - 1) / mb * mb;
}

TypedQuery::TypedQuery(QObject* parent) : QObject(parent) {}

TypedQuery::~TypedQuery()
{
    release();
}

namespace {

// The worker beside the program or where it is installed from it, found from the program's file
// the first time it is asked; empty where neither holds one.
const QString& workerFromProgram()
{
    static const QString found = [] {
        const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (self.isEmpty())
            return QString();
        // Beside the program in the build tree; where cmake --install puts it, installed.
        const QString programDir = QFileInfo(self).absolutePath();
        for (const QString& dir : {programDir, programDir + QLatin1String("/" VANTORA_WORKER_FROM_PROGRAM)}) {
            const QString worker = QDir::cleanPath(dir + QLatin1Char('/') + kWorkerName);
            if (QFileInfo(worker).isExecutable())
                return worker;
        }
        return QString();
    }();
    return found;
}

// Why the worker at `program` cannot be started.
QString unstartable(const QString& program)
{
    if (!program.isEmpty() && program == workerFromProgram())
        return QStringLiteral("The query program %1 was there when the program started and is gone: the program was "
                              "updated or removed while it ran. Close it and start it again to run statements.")
            .arg(program);
    return QStringLiteral("The query program %1 is neither beside the program, nor in %2 from it, nor where "
                          "VANTORA_QUERY_WORKER names it, so a typed query cannot run.")
        .arg(kWorkerName, QLatin1String(VANTORA_WORKER_FROM_PROGRAM));
}

} // namespace

void TypedQuery::findWorkerAtStart()
{
    workerFromProgram();
}

QString TypedQuery::workerPath()
{
    const QString& found = workerFromProgram();
    return found.isEmpty() ? qEnvironmentVariable("VANTORA_QUERY_WORKER") : found;
}

void TypedQuery::start(const Database& db, const QString& sql, wire::ExportForm form, Sink sink,
                       const QueryBounds& bounds)
{
    release();
    ending_ = Ending::Running;
    frames_ = {};
    greeted_ = false;
    heard_ = false;
    sink_ = std::move(sink);
    limit_ = exportLimit(bounds);
    sent_ = 0;
    rows_ = 0;
    const QString program = workerPath();
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        end(Ending::Lost, Error(unstartable(program).toStdString()));
        return;
    }
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({db.path(), QString::number(bounds.rows), QString::number(bounds.bytes),
                            QString::number(bounds.engineMemory), wire::formName(form)});
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const pid_t self = ::getpid();
    process_->setChildProcessModifier([self] { boundWorker(self); });
    connect(process_, &QProcess::readyReadStandardOutput, this, &TypedQuery::readOutput);
    connect(process_, &QProcess::finished, this, &TypedQuery::workerEnded);
    QProcess* p = process_;
    connect(p, &QProcess::errorOccurred, this, [this, p, program](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(Ending::Lost, Error(QStringLiteral("The query program %1 could not be started: %2")
                                        .arg(program, p->errorString())
                                        .toStdString()));
    });
    process_->start();
    if (ending_ != Ending::Running)
        return;
    // The key and the statement wait for the worker's version.
    request_ = wire::request(db.key().toUtf8()) + wire::request(sql.toUtf8());
    process_->write(wire::hello(wire::builtVersion()));
}

void TypedQuery::stop()
{
    if (ending_ == Ending::Running)
        end(Ending::Stopped, Error("The query was stopped.", SQLITE_INTERRUPT));
}

bool TypedQuery::waitForAnswer(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (ending_ == Ending::Running && process_) {
        QProcess* p = process_;
        if (p->waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0))))
            continue;
        if (ending_ == Ending::Running && p->state() == QProcess::NotRunning)
            workerEnded();
        if (deadline.hasExpired())
            break;
    }
    return ending_ != Ending::Running;
}

int64_t TypedQuery::workerId() const
{
    return process_ ? process_->processId() : 0;
}

void TypedQuery::readOutput()
{
    if (!process_ || ending_ != Ending::Running)
        return;
    const QByteArray got = process_->readAllStandardOutput();
    heard_ = heard_ || !got.isEmpty();
    frames_.append(got);
    while (const std::optional<wire::Frame> frame = frames_.next()) {
        if (!take(*frame))
            return;
    }
    if (frames_.broken())
        endUnreadable();
}

void TypedQuery::endUnreadable()
{
    end(Ending::Lost, Error("The query program sent what cannot be read; nothing was written."));
}

// The worker's first frame, its version: the key and the statement go to a worker of the
// program's own version only. False once it has ended the run.
bool TypedQuery::greeted(const wire::Frame& frame)
{
    if (frame.type != wire::FrameType::Hello) {
        endUnreadable();
        return false;
    }
    if (frame.body != wire::builtVersion()) {
        end(Ending::OtherVersion, Error(wire::otherVersionText().toStdString()));
        return false;
    }
    greeted_ = true;
    process_->write(std::exchange(request_, {}));
    process_->closeWriteChannel();
    return true;
}

// One frame of the answer; false once it has ended the run.
bool TypedQuery::take(const wire::Frame& frame)
{
    if (!greeted_)
        return greeted(frame);
    switch (frame.type) {
    case wire::FrameType::Hello:
        break;
    case wire::FrameType::Bytes:
        sent_ += frame.body.size();
        if (sent_ > limit_) {
            end(Ending::Failed,
                Error(boundReached(QStringLiteral("makes a file larger than %1").arg(fileLimitText(limit_))).toStdString(),
                      SQLITE_TOOBIG));
            return false;
        }
        if (!sink_(frame.body.constData(), frame.body.size())) {
            end(Ending::Unwritten);
            return false;
        }
        return true;
    case wire::FrameType::Failure:
        if (const std::optional<Error> failure = wire::failureOf(frame.body)) {
            end(Ending::Failed, *failure);
            return false;
        }
        break;
    case wire::FrameType::Done:
        if (const std::optional<int64_t> rows = wire::rowsOf(frame.body)) {
            rows_ = *rows;
            end(Ending::Done);
            return false;
        }
        break;
    }
    endUnreadable();
    return false;
}

void TypedQuery::workerEnded()
{
    if (ending_ != Ending::Running)
        return;
    readOutput(); // what it sent before it ended
    if (ending_ != Ending::Running || !process_)
        return;
    // A worker of the earlier protocol reads the hello as a request longer than any, and ends
    // so without a word.
    if (!heard_ && process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == wire::kUnreadRequest)
        end(Ending::OtherVersion, Error(wire::otherVersionText().toStdString()));
    else
        end(Ending::Lost, Error(lostText(process_->exitStatus(), process_->exitCode()).toStdString()));
}

void TypedQuery::end(Ending ending, const Error& failure)
{
    if (ending_ != Ending::Running)
        return;
    ending_ = ending;
    failure_ = failure;
    release();
    emit answered();
}

// Lets the worker go: killed when it still runs, and its process object deleted once the
// system has reaped it, so that nothing here waits for it.
void TypedQuery::release()
{
    request_.clear();
    QProcess* p = std::exchange(process_, nullptr);
    if (!p)
        return;
    p->disconnect(this);
    if (p->state() == QProcess::NotRunning) {
        p->deleteLater();
        return;
    }
    p->kill();
    p->setParent(nullptr);
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
}

} // namespace vantora::db
