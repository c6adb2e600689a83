#include "platform/EndSignals.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantora {

namespace {

// Written by the handler, read on the window thread. Set before any handler is installed.
int signalWriter = -1;
// Written by the handler and by beginEndDeadline(), read by the deadline's thread.
int deadlineWriter = -1;
// The file a forced end removes: swapped whole, never changed in place, and never freed (the
// deadline's thread may be reading the old one).
std::atomic<const std::string*> forcedEndFile{nullptr};

void say(int fd, char byte)
{
    if (fd >= 0)
        [[maybe_unused]] const ssize_t written = ::send(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
}

void noteEndSignal(int signal)
{
    const int saved = errno;
    say(signalWriter, static_cast<char>(signal));
    say(deadlineWriter, static_cast<char>(signal));
    errno = saved;
}

// Empties the pair; true when a signal was in it.
bool drain(int reader)
{
    bool any = false;
    char bytes[64];
    while (::recv(reader, bytes, sizeof bytes, MSG_DONTWAIT) > 0)
        any = true;
    return any;
}

// Waits for the end to begin, then gives the window thread `deadline` to end the process.
void watchTheEnd(int reader, std::chrono::milliseconds deadline)
{
    char byte = 0;
    while (::recv(reader, &byte, 1, 0) < 0 && errno == EINTR) {
    }
    std::this_thread::sleep_for(deadline);
    if (const std::string* file = forcedEndFile.load(); file && !file->empty())
        ::unlink(file->c_str());
    static const char said[] = "vantora: the windows did not close in time after the program was asked to end; "
                               "it ended without them.\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, said, sizeof said - 1);
    ::_exit(0);
}

bool makePair(int pair[2])
{
    return ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0;
}

} // namespace

void onEndSignals(std::function<void()> end, std::chrono::milliseconds deadline)
{
    int pair[2];
    int watch[2];
    if (signalWriter >= 0 || !makePair(pair))
        return;
    if (!makePair(watch)) {
        ::close(pair[0]);
        ::close(pair[1]);
        return;
    }
    for (const int fd : {pair[0], pair[1], watch[0]})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    signalWriter = pair[0];
    deadlineWriter = watch[0];
    std::thread(watchTheEnd, watch[1], deadline).detach();
    auto* notifier = new QSocketNotifier(pair[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [reader = pair[1], end = std::move(end)] {
        if (drain(reader))
            end();
    });
    struct sigaction action {};
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the window thread's system calls go on undisturbed
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void beginEndDeadline()
{
    say(deadlineWriter, 0);
}

void removeAtForcedEnd(const QString& file)
{
    forcedEndFile.store(new std::string(QFile::encodeName(file).toStdString()));
}

} // namespace vantora
