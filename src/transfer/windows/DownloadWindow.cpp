#include "transfer/windows/DownloadWindow.h"

#include "platform/forms/MsgBox.h"
#include "transfer/download/DownloadTexts.h"
#include "transfer/windows/LauncherMenu.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace vantora {

namespace {

using forms::Kind;

// The controls every download window has, in tab order.
const forms::ControlSpec kDownloadControls[] = {
    {Kind::Label, "lblStatus", nullptr, {120, 120, 5415, 285}},
    {Kind::ProgressBar, "prbProgress", nullptr, {120, 480, 5415, 255}},
    {Kind::Label, "Label1", nullptr, {120, 810, 1095, 255}},
    {Kind::Label, "Label2", nullptr, {1260, 810, 1035, 255}, {.align = Qt::AlignRight | Qt::AlignVCenter}},
    {Kind::Label, "Label3", nullptr, {2400, 810, 3135, 255}},
    {Kind::Button, "cmdStart", "&START", {1320, 1140, 1335, 375}},
    {Kind::Button, "cmdExit", "E&XIT", {3000, 1140, 1335, 375}},
};
// The receipt window has two lines across it besides.
const std::vector<forms::ControlSpec> kReceiptControls = forms::joinTables(
    kDownloadControls, {
                           {Kind::Line, "Line1", nullptr, {0, 1035, 5640, 15}},
                           {Kind::Line, "Line2", nullptr, {0, 1560, 5640, 15}},
                       });

// How often the steps of a transfer are shown: a human rate, far below one a kilobyte.
constexpr int kPaintMs = 40;

} // namespace

DownloadWindow::DownloadWindow(const char* name, const char* caption, ArchiveKind kind,
                               std::span<const forms::ControlSpec> controls)
    : Form(name, controls), caption_(QString::fromLatin1(caption)), run_(kind)
{
    setMdiChild(true);
    setEscape([this] { unload(); });
    stepRepaint_.setInterval(kPaintMs);
    connect(&stepRepaint_, &QTimer::timeout, this, [this] {
        if (step_.pending)
            showPendingStep();
        else
            stepRepaint_.stop(); // the transfer has paused or ended: its latest step is shown
    });
}

void DownloadWindow::wire()
{
    root()->setWindowTitle(caption_);
    bar_ = prbProgress;
    for (int which = 1; which <= 3; ++which)
        labels_[which - 1] = ctl<QLabel>(which == 1 ? "Label1" : which == 2 ? "Label2" : "Label3");
    bar_->setTextVisible(false);
    onClick(cmdStart, [this] { cmdStart_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
}

void DownloadWindow::formLoad()
{
    if (designIsInside()) {
        setClientSizeTwips(designHeight(), designWidth());
    } else {
        setSizeTwips(designHeight(), designWidth());
        growToHoldControls(); // the holding window's described height cuts START and EXIT
    }
    centre();
}

void DownloadWindow::formUnload()
{
    run_.releaseClient(); // closes the connection of the last run
    stepRepaint_.stop();
    step_.pending = false;
    bar_ = nullptr;
    std::fill(std::begin(labels_), std::end(labels_), nullptr);
}

void DownloadWindow::unloadRequestedWhileBusy()
{
    // Closing during a run stops it; nothing is built from a transfer cut short.
    run_.cancel();
}

void DownloadWindow::cmdStart_Click()
{
    Busy busy(*this);
    run_.run(*this);
}

void DownloadWindow::cmdExit_Click()
{
    unload();
}

QLabel* DownloadWindow::label(int which)
{
    root(); // loads the window, which takes hold of its labels
    return labels_[qBound(1, which, 3) - 1];
}

// --- What the run shows ------------------------------------------------------------------------
// The run may go on after the window was asked to close; its widgets stay until the run ends.
// Whatever the run shows after a transfer step comes after that step: the step is shown first.

void DownloadWindow::setStatus(const QString& text)
{
    if (!isLoaded())
        return;
    showPendingStep();
    lblStatus()->setText(text);
    lblStatus()->repaint();
}

void DownloadWindow::setStartVisible(bool visible)
{
    if (isLoaded())
        cmdStart()->setVisible(visible);
}

void DownloadWindow::setProgressVisible(bool visible)
{
    if (!isLoaded())
        return;
    showPendingStep();
    bar_->setVisible(visible);
}

// The bar and the labels are painted at most every few hundredths of a second: painting each
// step would take far longer than receiving it. The transfer serves the event loop, which
// paints what is left between; the build does not, so its steps (far fewer) are painted here.
void DownloadWindow::paintProgress(bool now)
{
    if (!now && progressPainted_.isValid() && progressPainted_.elapsed() < kPaintMs)
        return;
    bar_->repaint();
    for (QLabel* l : labels_)
        l->repaint();
    progressPainted_.start();
}

void DownloadWindow::setProgress(int percent)
{
    if (!isLoaded())
        return;
    showPendingStep();
    const int value = qBound(0, percent, 100);
    if (bar_->value() == value)
        return;
    bar_->setValue(value);
    paintProgress(false);
}

void DownloadWindow::setLabel(int which, const QString& text)
{
    if (!isLoaded())
        return;
    showPendingStep();
    QLabel* l = label(which);
    if (l->text() != text) {
        l->setText(text);
        // "Received" is a moment to see at once.
        paintProgress(true);
    }
}

// A step only keeps its numbers: the texts are made and the widgets touched when it is shown,
// the first step at once, then the latest on each repaint of the timer while steps come.
void DownloadWindow::transferStep(int percent, double bytesReceived, const QString& totalText)
{
    if (!isLoaded())
        return;
    step_.percent = percent;
    step_.bytesReceived = bytesReceived;
    step_.totalText = totalText;
    step_.pending = true;
    if (!stepRepaint_.isActive()) {
        showPendingStep();
        stepRepaint_.start();
    }
}

void DownloadWindow::showPendingStep()
{
    if (!step_.pending || !isLoaded())
        return;
    step_.pending = false;
    const int value = qBound(0, step_.percent, 100);
    if (bar_->value() != value)
        bar_->setValue(value);
    const QString texts[3] = {QString::fromLatin1(download::kReceiving),
                              download::receivedKilobytesText(step_.bytesReceived), step_.totalText};
    for (int i = 0; i < 3; ++i)
        if (labels_[i]->text() != texts[i])
            labels_[i]->setText(texts[i]);
    paintProgress(true);
    emit progressPainted();
}

int DownloadWindow::message(const QString& text, int style, const QString& title)
{
    if (isLoaded())
        showPendingStep();
    return title.isEmpty() ? forms::MsgBox(text, style) : forms::MsgBox(text, style, title);
}

void DownloadWindow::backToMainMenu()
{
    hide();
    forms::showWindow(win::frmMain);
}

void DownloadWindow::buildRan()
{
    if (kind() != ArchiveKind::Accounts)
        refreshLauncherView(kind(), run_.ParamBranch);
}

void DownloadWindow::runCompleted()
{
    unload(); // takes effect when the click handler has returned
}

// --- The three windows -------------------------------------------------------------------------

AccountsDownloadWindow::AccountsDownloadWindow()
    : DownloadWindow(kName, "DOWNLOAD FAS", ArchiveKind::Accounts, kDownloadControls)
{
}

HoldingDownloadWindow::HoldingDownloadWindow()
    : DownloadWindow(kName, "Holding File Download", ArchiveKind::Holding, kDownloadControls)
{
}

void HoldingDownloadWindow::paramsRead(const BranchParams& params)
{
    DownloadBranch = params.branch;
}

ReceiptDownloadWindow::ReceiptDownloadWindow()
    : DownloadWindow(kName, "Receipt File Download", ArchiveKind::Receipt, kReceiptControls)
{
}

} // namespace vantora
