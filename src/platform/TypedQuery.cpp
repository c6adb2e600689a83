#include "platform/TypedQuery.h"

#include "platform/Files.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <utility>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vantora::db {

namespace {

const QString kWorkerName = QStringLiteral("vantora-query");

// The most a frame other than a row may hold (the heads, a failure's text).
constexpr int64_t kLongestOther = 1 << 20;
// The most columns a row of heads may name: above the engine's limit in the worker.
constexpr int64_t kMostColumns = 4096;

QString lostText()
{
    return QStringLiteral("The query ended without an answer: it needed more memory than the program allows a query "
                          "(%1), or its process was ended. Nothing was written. Narrow it down (a WHERE, a LIMIT) "
                          "and run it again.")
        .arg(fileLimitText(TypedQuery::kWorkerMemory));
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

TypedQuery::TypedQuery(QObject* parent) : QObject(parent) {}

TypedQuery::~TypedQuery()
{
    release();
}

QString TypedQuery::workerPath()
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString beside = QFileInfo(self).absolutePath() + QLatin1Char('/') + kWorkerName;
    if (!self.isEmpty() && QFileInfo(beside).isExecutable())
        return beside;
    return qEnvironmentVariable("VANTORA_QUERY_WORKER");
}

void TypedQuery::start(const Database& db, const QString& sql, const QueryBounds& bounds)
{
    release();
    ending_ = Ending::Running;
    heads_.clear();
    rows_.clear();
    budget_.emplace(bounds);
    frames_.emplace(std::max(bounds.bytes, kLongestOther) + kLongestOther);
    const QString program = workerPath();
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        end(Ending::Lost, Error(QStringLiteral("The query program %1 is neither beside the program nor where "
                                               "VANTORA_QUERY_WORKER names it, so a typed query cannot run.")
                                    .arg(kWorkerName)
                                    .toStdString()));
        return;
    }
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({db.path(), QString::number(bounds.rows), QString::number(bounds.bytes),
                            QString::number(bounds.engineMemory)});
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
    process_->write(wire::request(db.key().toUtf8()) + wire::request(sql.toUtf8()));
    process_->closeWriteChannel();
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
    frames_->append(process_->readAllStandardOutput());
    try {
        while (const std::optional<wire::Frame> frame = frames_->next()) {
            if (!take(*frame))
                return;
        }
        // A row bigger than what is left of the bounds is not held while it comes.
        if (!budget_->holds(frames_->announced()))
            budget_->tooMuch();
    } catch (const Error& e) {
        end(Ending::Failed, e);
        return;
    }
    if (frames_->broken())
        endUnreadable();
}

void TypedQuery::endUnreadable()
{
    end(Ending::Lost, Error("The query program sent what cannot be read; nothing was written."));
}

// One frame of the answer; false once it has ended the run.
bool TypedQuery::take(const wire::Frame& frame)
{
    const auto unreadable = [this] {
        endUnreadable();
        return false;
    };
    switch (frame.type) {
    case wire::FrameType::Heads: {
        std::optional<QStringList> heads = wire::headsOf(frame.body, kMostColumns);
        if (!heads)
            return unreadable();
        heads_ = std::move(*heads);
        return true;
    }
    case wire::FrameType::Row: {
        std::optional<std::vector<QVariant>> row = wire::rowOf(frame.body, *budget_);
        if (!row || static_cast<qsizetype>(row->size()) != heads_.size())
            return unreadable();
        rows_.push_back(std::move(*row));
        return true;
    }
    case wire::FrameType::Failure: {
        const std::optional<Error> failure = wire::failureOf(frame.body);
        if (!failure)
            return unreadable();
        end(Ending::Failed, *failure);
        return false;
    }
    case wire::FrameType::Done:
        end(Ending::Rows);
        return false;
    }
    return unreadable();
}

void TypedQuery::workerEnded()
{
    if (ending_ != Ending::Running)
        return;
    readOutput(); // what it sent before it ended
    if (ending_ == Ending::Running)
        end(Ending::Lost, Error(lostText().toStdString()));
}

void TypedQuery::end(Ending ending, const Error& failure)
{
    if (ending_ != Ending::Running)
        return;
    ending_ = ending;
    failure_ = failure;
    if (ending != Ending::Rows) {
        heads_.clear();
        rows_.clear();
    }
    release();
    emit answered();
}

// Lets the worker go: killed when it still runs, and its process object deleted once the
// system has reaped it, so that nothing here waits for it.
void TypedQuery::release()
{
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
