/*
 * Shows text reports from the recent-report list in a plain-text view. At load, the list is read
 * into two lists kept row for row: hidden List1 holds the entries and List2 their file names.
 * Selecting a List2 row selects the same List1 row, whose entry is resolved to a local path and
 * shown. A one-second timer scrolls each newly shown report to its end once, using scrolledToEnd_.
 * Print, Find, Calc, the panel fold and Exit work on the view or the selected entry.
 */
#include "reports/windows/ReportViewerWindow.h"

#include "branch/SegmentCodes.h"
#include "branch/WorkingState.h"
#include "platform/Settings.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "reports/Formatters.h"
#include "reports/commands/OutsideCommand.h"
#include "reports/list/ReportList.h"
#include "reports/list/ReportText.h"
#include "reports/windows/PrintReport.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace vantora::reports {

namespace {

using forms::Kind;

// List1 stays hidden and disabled; it only mirrors List2 row for row with the full entries.
const forms::ControlSpec kControls[] = {
    {Kind::TextView, "wb1", nullptr, {120, 240, 11535, 5535}},
    {Kind::Box, "Frame1", nullptr, {120, 5880, 11535, 1335}},
    {Kind::Button, "Command2", "<<", {0, 0, 375, 375}, {.parent = "Frame1"}},
    {Kind::Label, "Label1", "Recent Files :- >>", {120, 840, 1335, 255}, {.parent = "Frame1"}},
    {Kind::ListBox, "List2", nullptr, {1440, 240, 3615, 840}, {.parent = "Frame1"}},
    {Kind::Button, "cmdOpen", "&Open Report", {5160, 240, 1335, 375}, {.parent = "Frame1"}},
    {Kind::Button, "Command1", "&Clear Recent..", {5160, 720, 1335, 375}, {.parent = "Frame1"}},
    {Kind::Button, "CmdPrint", "&Print", {6720, 240, 1335, 375}, {.parent = "Frame1"}},
    {Kind::Button, "cmdExit", "E&xit", {6720, 720, 1335, 375}, {.parent = "Frame1"}},
    {Kind::Button, "CMDFIND", "&Find", {8280, 240, 1335, 375}, {.parent = "Frame1"}},
    {Kind::Button, "CMDCALC", "&Calc", {9840, 240, 495, 375}, {.parent = "Frame1"}},
    {Kind::ListBox, "List1", nullptr, {10320, 120, 255, 255}, {.parent = "Frame1", .hidden = true, .disabled = true}},
};

// The panel and the view as the window lays them out at load (twips).
constexpr forms::Twips kPanel{120, 5880, 11535, 1335};
constexpr forms::Twips kView{120, 240, 11535, 5535};

const QString kNotInThisPath = QStringLiteral("File Not In This Path");

} // namespace

ReportViewerWindow::ReportViewerWindow() : Form(kName, kControls)
{
    setMdiChild(true);
    // Key preview lets formKeyPress take Ctrl+F whatever has the focus.
    setKeyPreview(true);
    setEscape([this] { cmdExit_Click(); });
}

void ReportViewerWindow::wire()
{
    // Acts only on a real row; a row of -1, as when the lists are emptied, shows nothing.
    connect(List2(), &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            run(QStringLiteral("Showing the report"), [this] { List2_Click(); });
    });
    onClick(cmdOpen, [this] { cmdOpen_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(CmdPrint, [this] { CmdPrint_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(CMDFIND, [this] { CMDFIND_Click(); });
    onClick(CMDCALC, [this] { CMDCALC_Click(); });
    wb1->setTabChangesFocus(true);
    // Runs for the window's whole life; each tick does nothing until scrolledToEnd_ is reset.
    addTimer("Timer1", 1000, [this] { timerTick(); })->start();
}

void ReportViewerWindow::formLoad()
{
    setCaption(QStringLiteral("VIEW AND PRINT REPORT - ") + shortSegmentWord(workingState().SegCode));
    moveTwips(5, 20);
    setSizeTwips(7990, 11895);
    forms::placeTwips(Frame1, kPanel.left, kPanel.top, kPanel.width, kPanel.height);
    forms::placeTwips(wb1, kView.left, kView.top, kView.width, kView.height);
    // Reset before the list is filled, so the report the selection shows gets scrolled by the next
    // tick.
    scrolledToEnd_ = false;
    const QStringList entries = readReportList();
    for (const QString& entry : entries) {
        List1->addItem(entry);
        List2->addItem(FileNameOfPath(entry));
    }
    // Selecting the newest entry in the visible list shows it.
    if (!entries.isEmpty()) {
        List1->setCurrentRow(List1->count() - 1);
        List2->setCurrentRow(List2->count() - 1);
    }
}

bool ReportViewerWindow::formKeyPress(QKeyEvent* event)
{
    // Only Ctrl with no other modifier counts; returning true keeps the key from the focused
    // control.
    if (event->key() == Qt::Key_F && event->modifiers() == Qt::ControlModifier) {
        run(QStringLiteral("Find"), [this] { CMDFIND_Click(); });
        return true;
    }
    return false;
}

bool ReportViewerWindow::showFile(const QString& localPath)
{
    // Each failure has its own box and leaves the report already shown in place.
    const ReportView view = viewOfPath(localPath);
    switch (view.outcome) {
    case ReportView::NotThere:
        forms::MsgBox(kNotInThisPath);
        return false;
    case ReportView::Unreadable:
        forms::MsgBox(view.text, vbCritical);
        return false;
    case ReportView::Shown:
        break;
    }
    wb1->setPlainText(view.text);
    scrolledToEnd_ = false;
    return true;
}

void ReportViewerWindow::List2_Click()
{
    // The hidden list's row holds the full entry, so both lists must stay in the same order.
    List1->setCurrentRow(List2->currentRow());
    List1_DblClick();
}

void ReportViewerWindow::List1_DblClick()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    const QString entry = item->text();
    // The caption names the entry only when the file was shown.
    if (showFile(localReportPath(entry)))
        setCaption(QStringLiteral("Report Viewer/Print (") + entry + QLatin1Char(')'));
}

void ReportViewerWindow::cmdOpen_Click()
{
    const QString name = forms::FileDialog(forms::FileDialogMode::Open, QString());
    if (name.isEmpty())
        return;
    // Opening never creates a file: a name that does not exist is a message.
    showFile(name);
}

void ReportViewerWindow::CmdPrint_Click()
{
    QListWidgetItem* item = List1->currentItem();
    // Prints the selected list entry, never a file opened with Open Report.
    if (!item || item->text().isEmpty())
        return;
    printReport(localReportPath(item->text()));
}

void ReportViewerWindow::Command1_Click()
{
    QString error;
    if (!clearReportList(&error))
        forms::MsgBox(error, vbCritical);
    // Both lists are emptied even when the stored list could not be cleared; a later load reads it
    // again.
    List1->clear();
    List2->clear();
}

void ReportViewerWindow::Command2_Click()
{
    // Folded means Frame1 is as wide as Command2. Folding shrinks the panel to the button and
    // gives the view the window's width and all but 400 twips of its height; unfolding restores
    // both load sizes at their current positions.
    if (Frame1->width() != Command2->width()) {
        Frame1->resize(Command2->size());
        forms::placeTwips(wb1, forms::toTwips(wb1->x()), forms::toTwips(wb1->y()), widthTwips(), heightTwips() - 400);
        Command2->setText(QStringLiteral(">>"));
    } else {
        forms::placeTwips(Frame1, forms::toTwips(Frame1->x()), forms::toTwips(Frame1->y()), kPanel.width, kPanel.height);
        forms::placeTwips(wb1, forms::toTwips(wb1->x()), forms::toTwips(wb1->y()), kView.width, kView.height);
        Command2->setText(QStringLiteral("<<"));
    }
}

void ReportViewerWindow::CMDFIND_Click()
{
    const QString what = forms::InputBox(QStringLiteral("Find what:"), QStringLiteral("Find"), lastFind_);
    // An empty answer changes nothing, and lastFind_ keeps the text it offered.
    if (what.isEmpty())
        return;
    lastFind_ = what;
    QPlainTextEdit* view = wb1;
    // From the cursor on, then once more from the top.
    if (!view->find(what)) {
        view->moveCursor(QTextCursor::Start);
        if (!view->find(what)) {
            forms::MsgBox(QStringLiteral("\"%1\" is not in the report.").arg(what));
            return;
        }
    }
    view->setFocus();
}

void ReportViewerWindow::CMDCALC_Click()
{
    QString error;
    const QStringList command = calculatorCommandFor(AppSettings::load().calculatorCommand, &error);
    // The error text comes from whichever step failed, building the command or starting it.
    if (command.isEmpty() || !startDetached(command, &error))
        forms::MsgBox(error, vbCritical, QStringLiteral("Calc"));
}

void ReportViewerWindow::cmdExit_Click()
{
    unload();
    // The ledger request window is hidden as well, when it is loaded.
    if (forms::Form* ledger = forms::loadedWindow(win::FORM44))
        ledger->hide();
}

void ReportViewerWindow::timerTick()
{
    // Each report shown is scrolled to its end once; the list then has the keyboard.
    if (scrolledToEnd_)
        return;
    scrolledToEnd_ = true;
    wb1->moveCursor(QTextCursor::End);
    wb1->ensureCursorVisible();
    List2->setFocus();
}

void showReportViewerAfresh()
{
    // Unloading first makes the next load reread the report list, so an entry just recorded is
    // selected and shown.
    if (forms::Form* viewer = forms::loadedWindow(win::frmReportViewer))
        viewer->unload();
    forms::showWindow(win::frmReportViewer);
}

} // namespace vantora::reports
