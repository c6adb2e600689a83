#pragma once

namespace vantora::download {

// The kilobyte figure of the FTP test window: what one Download click has received so far, over
// all the files it fetches. Progress events carry the running byte count of the current file;
// each file's kilobytes (rounded to 2 decimals) count once, not once per event.
class KilobyteCounter {
public:
    void reset();
    // Before each file: the previous file's kilobytes become part of the total.
    void startFile();
    // A progress event of the current file with its running byte count.
    void progress(double bytesReceived);
    // Kilobytes received so far, rounded to 2 decimals.
    double kilobytes() const;

private:
    double finished_ = 0;
    double current_ = 0;
};

} // namespace vantora::download
