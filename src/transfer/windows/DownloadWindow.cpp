#include "transfer/windows/DownloadWindow.h"

#include "platform/forms/MsgBox.h"
#include "transfer/windows/LauncherMenu.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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

} // namespace

DownloadWindow::DownloadWindow(const char* name, const char* caption, ArchiveKind kind,
                               std::span<const forms::ControlSpec> controls)
    : Form(name, controls), caption_(QString::fromLatin1(caption)), run_(kind)
{
    setMdiChild(true);
    setEscape([this] { unload(); });
}

void DownloadWindow::wire()
{
    root()->setWindowTitle(caption_);
    prbProgress->setTextVisible(false);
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
    switch (which) {
    case 1:
        return ctl<QLabel>("Label1");
    case 2:
        return ctl<QLabel>("Label2");
    default:
        return ctl<QLabel>("Label3");
    }
}

// --- What the run shows ------------------------------------------------------------------------
// The run may go on after the window was asked to close; its widgets stay until the run ends.

void DownloadWindow::setStatus(const QString& text)
{
    if (!isLoaded())
        return;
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
    if (isLoaded())
        prbProgress()->setVisible(visible);
}

// The bar and the labels take every step but are painted at most every few hundredths of a
// second: painting each kilobyte's step would take far longer than receiving it. The transfer
// serves the event loop, which paints what is left between; the build does not, so its steps
// (far fewer) are painted here too.
void DownloadWindow::paintProgress(bool now)
{
    constexpr qint64 kPaintMs = 40;
    if (!now && progressPainted_.isValid() && progressPainted_.elapsed() < kPaintMs)
        return;
    prbProgress()->repaint();
    for (int which = 1; which <= 3; ++which)
        label(which)->repaint();
    progressPainted_.start();
}

void DownloadWindow::setProgress(int percent)
{
    if (!isLoaded())
        return;
    QProgressBar* bar = prbProgress();
    const int value = qBound(0, percent, 100);
    if (bar->value() == value)
        return;
    bar->setValue(value);
    paintProgress(false);
}

void DownloadWindow::setLabel(int which, const QString& text)
{
    if (!isLoaded())
        return;
    QLabel* l = label(which);
    if (l->text() != text) {
        l->setText(text);
        // "Receiving ..." and "Received" are moments to see at once, the counts are not.
        paintProgress(which == 1);
    }
    if (which == 3)
        emit progressPainted();
}

int DownloadWindow::message(const QString& text, int style, const QString& title)
{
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
