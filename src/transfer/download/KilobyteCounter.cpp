/*
 * Splits the total into finished files and the current file; each progress event overwrites the
 * current figure, and startFile folds it into the finished one.
 */
#include "transfer/download/KilobyteCounter.h"

#include "transfer/download/DownloadTexts.h"

namespace vantora::download {

void KilobyteCounter::reset()
{
    finished_ = 0;
    current_ = 0;
}

void KilobyteCounter::startFile()
{
    finished_ += current_;
    current_ = 0;
}

void KilobyteCounter::progress(double bytesReceived)
{
    // Replaced, not added: 3072 bytes gives 3.
    current_ = roundHalfEven2(bytesReceived / 1024.0);
}

double KilobyteCounter::kilobytes() const
{
    return roundHalfEven2(finished_ + current_);
}

} // namespace vantora::download
