#include "transfer/ftp/CFtp.h"

#include "transfer/ftp/CFtpParts.h"
#include "transfer/ftp/CurlLink.h"

#include <QCoreApplication>

namespace vantora {

namespace {

// The user interface is served at least this often while an operation runs, so the window
// repaints and a cancel takes effect at once.
constexpr int kServeMs = 5;

} // namespace

// Lets the user interface process its pending events, unless it had its turn a moment ago.
// False when a handler deleted the client meanwhile.
bool CFtp::serveEvents(const Busy& busy)
{
    if (served_.isValid() && served_.elapsed() < kServeMs)
        return true;
    QCoreApplication::processEvents();
    if (!busy.alive())
        return false;
    served_.start();
    return true;
}

// The block pump every operation and transfer runs on: drives the network until enough() holds
// or the operation ends, serving the user interface every few milliseconds, so a silent server
// never freezes the window. A cancel given meanwhile (not one left from before) or a close stops
// the wait.
CFtp::Wait CFtp::pump(const Busy& busy, Flow& flow, const std::function<bool()>& enough)
{
    const bool cancelledBefore = cancel_;
    for (;;) {
        flow.resume();
        if (!flow.finished)
            flow.finished = link_->perform(&flow.rc);
        if (enough() || flow.finished)
            return Wait::Done;
        link_->wait(kServeMs);
        if (!serveEvents(busy))
            return Wait::Gone;
        if ((cancel_ && !cancelledBefore) || closeRequested_)
            return Wait::Stopped;
    }
}

// Runs the operation begun on the link to its end (Done, with its result in rc), unless it is
// stopped meanwhile; a stopped operation reports nothing.
CFtp::Wait CFtp::runServed(const Busy& busy, int* rc)
{
    Flow flow(*link_);
    link_->start();
    const Wait wait = pump(busy, flow, [] { return false; });
    if (wait == Wait::Gone)
        return wait;
    link_->stop();
    *rc = flow.rc;
    return wait;
}

// Runs the operation begun on the link to its end; true when it succeeded. A failure is
// reported, a stop is not.
bool CFtp::runReported(const Busy& busy)
{
    int rc = CURLE_OK;
    if (runServed(busy, &rc) != Wait::Done)
        return false;
    reportCurl(rc);
    return rc == CURLE_OK;
}

} // namespace vantora
