#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QWidget;

namespace vantora::forms {

// Lets the user stop work that runs on the windows' own thread and asks now and then whether to
// go on (a typed query). Once the work has run for the delay, a small box (objectName "StopBox")
// says what runs and offers "&Stop" (cmdStop; Esc and its close box stop as well). It is modal
// to the whole program, so no other window takes input meanwhile, and from then on keepGoing()
// serves the event loop every few tens of milliseconds: the windows repaint and the box answers.
class StopBox {
public:
    explicit StopBox(QString text);
    ~StopBox();
    StopBox(const StopBox&) = delete;
    StopBox& operator=(const StopBox&) = delete;

    // What the work asks between its steps: false once stopped.
    bool keepGoing();
    // Stops the work at its next question (the Stop button).
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    // Stops every work that runs under a box: a window asked to unload meanwhile.
    static void stopRunning();

    // How long work runs before the box shows: 2 s (tests set 0).
    static void setDelayMs(int ms);

private:
    void showBox();

    QString text_;
    QElapsedTimer running_;
    QElapsedTimer served_;
    QPointer<QWidget> box_;
    bool stopped_ = false;
    StopBox* outer_ = nullptr; // the box that ran when this one began
};

} // namespace vantora::forms
