#pragma once
#include "branch/ParamFile.h"

#include <QString>

namespace vantora::download {

// What a download run needs from its window. The window paints at once what it is given,
// shows the boxes and moves between windows; the run decides what happens.
class DownloadUi {
public:
    virtual ~DownloadUi() = default;

    // The status line (lblStatus).
    virtual void setStatus(const QString& text) = 0;
    // START (cmdStart), hidden once a run begins.
    virtual void setStartVisible(bool visible) = 0;
    // The progress bar (prbProgress), 0 to 100.
    virtual void setProgressVisible(bool visible) = 0;
    virtual void setProgress(int percent) = 0;
    // Label1 to Label3 (which = 1, 2, 3).
    virtual void setLabel(int which, const QString& text) = 0;
    // A step of the transfer, one a kilobyte: the bar's percent and the bytes received so far;
    // Label1 reads "Receiving ...", Label2 the kilobytes received and Label3 `totalText` (the
    // same at every step of a transfer). Steps come far faster than anyone reads them: a window
    // keeps the numbers and shows the latest at a human rate, and before anything else it shows.
    virtual void transferStep(int percent, double bytesReceived, const QString& totalText) = 0;
    // A modal message box; returns the button pressed (1 OK, 6 Yes, 7 No). An empty title
    // means the program's own.
    virtual int message(const QString& text, int style, const QString& title) = 0;
    // After a failed connection: the window hides and the main menu shows.
    virtual void backToMainMenu() = 0;
    // The branch parameters have just been read.
    virtual void paramsRead(const BranchParams& /*params*/) {}
    // The builder has run, whatever its outcome.
    virtual void buildRan() {}
    // The run has ended with the database built: the window unloads.
    virtual void runCompleted() = 0;
};

} // namespace vantora::download
