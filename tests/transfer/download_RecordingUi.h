#pragma once
// A download run's window stand-in for the tests without a window.
#include "transfer/download/DownloadUi.h"

#include <QString>
#include <QStringList>

namespace vantora::test {

// Records what the run shows; answers every box with OK or Yes.
class RecordingUi : public download::DownloadUi {
public:
    QStringList steps; // "status:..", "box:..", "step:<Label3>", "progress:on/off", "start:off", ...
    double lastBytes = 0; // of the last transfer step
    int completed = 0;
    int builds = 0;

    void setStatus(const QString& text) override { steps << QStringLiteral("status:") + text; }
    void setStartVisible(bool visible) override { steps << (visible ? "start:on" : "start:off"); }
    void setProgressVisible(bool visible) override { steps << (visible ? "progress:on" : "progress:off"); }
    void setProgress(int) override {}
    void setLabel(int which, const QString& text) override
    {
        if (which != 2)
            steps << QStringLiteral("label%1:%2").arg(which).arg(text);
    }
    void transferStep(int, double bytesReceived, const QString& totalText) override
    {
        steps << QStringLiteral("step:") + totalText;
        lastBytes = bytesReceived;
    }
    QStringList titles; // of each box, in order
    int message(const QString& text, int style, const QString& title) override
    {
        steps << QStringLiteral("box:") + text;
        titles << title;
        return style == 4 ? 6 : 1;
    }
    void backToMainMenu() override { steps << QStringLiteral("main menu"); }
    void buildRan() override { ++builds; }
    void runCompleted() override { ++completed; }
};

} // namespace vantora::test
