#pragma once
// The client's own parts, shared by the files that make up CFtp; no other file includes this.
#include "transfer/ftp/CFtp.h"
#include "transfer/ftp/CurlLink.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace vantora {

// Transfers go block by block: a progress event and a look at the cancel after each.
inline constexpr qsizetype kBlockSize = 1024;

// Marks the client as running an operation. Survives the client's deletion by a handler
// during the operation: alive() tells the operation to return at once.
class CFtp::Busy {
public:
    explicit Busy(CFtp* ftp)
        : ftp_(ftp)
    {
        ftp->busy_ = true;
    }
    ~Busy()
    {
        if (ftp_)
            ftp_->leaveBusy();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool alive() const { return !ftp_.isNull(); }

private:
    QPointer<CFtp> ftp_;
};

// A transfer driven block by block: whether curl waits for the block loop, and how the
// operation ended once it has.
struct CFtp::Flow {
    explicit Flow(ftp::CurlLink& link)
        : link(link)
    {
    }
    void resume()
    {
        if (paused) {
            paused = false;
            link.resume();
        }
    }

    ftp::CurlLink& link;
    bool paused = false;
    bool finished = false;
    CURLcode rc = CURLE_OK;
};

} // namespace vantora
