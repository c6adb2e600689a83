#pragma once
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantora::test {

// A character device for links to lead to. As root, a null device of the test's own made in
// `dir`, so that a writer that wrongly replaced it would harm nothing; otherwise /dev/null, which
// nobody else can replace.
QString nullDevice(const QString& dir);

// A named pipe that nobody writes: a reader that opens it waits for ever. Should a reader still
// wait after `patience`, the pipe's writing end is opened and closed, so the reader sees an empty
// file and the test ends with blocked() true instead of hanging.
class StuckFifo {
public:
    explicit StuckFifo(const QString& path, std::chrono::milliseconds patience = std::chrono::seconds(3));
    ~StuckFifo();
    StuckFifo(const StuckFifo&) = delete;
    StuckFifo& operator=(const StuckFifo&) = delete;

    bool made() const { return made_; }
    // Whether a reader had to be let go.
    bool blocked() const;

private:
    void watch(std::chrono::milliseconds patience);

    QString path_;
    bool made_ = false;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool blocked_ = false;
    std::thread watcher_;
};

} // namespace vantora::test
