#include "platform/EndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace vantora {

namespace {

// Written by the handler, read on the window thread. Set before any handler is installed.
int signalWriter = -1;

void noteEndSignal(int signal)
{
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::send(signalWriter, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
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

} // namespace

void onEndSignals(std::function<void()> end)
{
    int pair[2];
    if (signalWriter >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
        return;
    signalWriter = pair[0];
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

} // namespace vantora
