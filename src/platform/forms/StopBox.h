#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace vantora::forms {

// Lets the user stop work that runs long: work on the windows' own thread that asks now and then
// whether to go on (keepGoing(), a query window's statement), or work elsewhere that the event
// loop waits for (a typed statement's worker, which onStop ends). Once the work has run for the
// delay, a small box (objectName "StopBox") says what runs and offers "&Stop" (cmdStop; Esc and
// its close box stop as well). It belongs to the window of `owner` and is modal to the whole
// program, so no other window takes input meanwhile; minimised, it comes back at once, so that
// Stop is always in reach. From then on keepGoing() serves the event loop every few tens of
// milliseconds: the windows repaint and the box answers.
class StopBox {
public:
    explicit StopBox(QString text, QWidget* owner = nullptr);
    ~StopBox();
    StopBox(const StopBox&) = delete;
    StopBox& operator=(const StopBox&) = delete;

    // What the work asks between its steps: false once stopped.
    bool keepGoing();
    // Stops the work: at its next question, and through onStop at once (the Stop button).
    void stop();
    // What stop() does besides answering the next question.
    void setOnStop(std::function<void()> onStop) { onStop_ = std::move(onStop); }
    bool stopped() const { return stopped_; }
    // Stops every work that runs under a box: a window asked to unload meanwhile.
    static void stopRunning();

    // How long work runs before the box shows: 2 s (tests set 0).
    static void setDelayMs(int ms);

private:
    void showBox();

    QString text_;
    QPointer<QWidget> owner_;
    std::function<void()> onStop_;
    std::unique_ptr<QTimer> showLater_; // for work the event loop waits for
    QElapsedTimer running_;
    QElapsedTimer served_;
    QPointer<QWidget> box_;
    bool stopped_ = false;
    StopBox* outer_ = nullptr; // the box that ran when this one began
};

} // namespace vantora::forms
