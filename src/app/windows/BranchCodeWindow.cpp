/*
 * Builds the branch-code window from a table of control specs and routes OK, CANCEL, Enter and Esc
 * to two handlers. OK passes the typed text and the main window's working state to
 * enterBranchCode. It writes the padded code back into the field and, only when apply accepts the
 * outcome, unloads this window and shows the segment menu. CANCEL and Esc only unload it.
 */
#include "app/windows/BranchCodeWindow.h"

#include "app/core/BranchCodeEntry.h"
#include "app/windows/MainWindow.h"
#include "app/windows/SegmentMenu.h"
#include "platform/forms/FormRegistry.h"

#include <QKeyEvent>

namespace vantora::app {

namespace {

using forms::Kind;
const QColor kBlue(128, 128, 255);
const forms::ControlSpec kControls[] = {
    {Kind::Frame, "Frame1", "ENTER YOUR BRANCH CODE", {120, 120, 3975, 1575}},
    {Kind::Label, "Label1", "BRANCH CODE :", {240, 480, 1455, 285}, {.parent = "Frame1"}},
    {Kind::TextBox, "TXTBCODE", nullptr, {1800, 420, 1815, 315}, {.parent = "Frame1"}},
    {Kind::Button, "CMDOK", "&OK", {600, 1020, 1215, 375}, {.parent = "Frame1", .face = kBlue}},
    {Kind::Button, "Command1", "&CANCEL", {2160, 1020, 1215, 375}, {.parent = "Frame1", .face = kBlue}},
};

} // namespace

BranchCodeWindow::BranchCodeWindow() : Form(kName, kControls)
{
    setMdiChild(true);
}

void BranchCodeWindow::wire()
{
    root()->setWindowTitle(QStringLiteral("ENTER YOUR BRANCH CODE"));
    onClick(CMDOK, [this] { CMDOK_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    // Esc and Enter in the code field only.
    onEnter(TXTBCODE, [this] { CMDOK_Click(); });
    onKey(TXTBCODE, [this](QKeyEvent* e) {
        // The keypad flag is masked off, so Esc counts as plain whatever keypad flag it carries;
        // any other modifier leaves the key to the field.
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain || e->key() != Qt::Key_Escape)
            return false;
        unload();
        return true;
    });
}

void BranchCodeWindow::formLoad()
{
    moveTwips(3105, 3975);
    setSizeTwips(2250, 4335);
}

void BranchCodeWindow::CMDOK_Click()
{
    const BranchCodeEntryOutcome out = enterBranchCode(forms::form<MainWindow>().state(), TXTBCODE->text());
    // The padded text is written back before the outcome is applied, so a refused code stays in
    // the field in its padded form.
    TXTBCODE->setText(out.padded);
    if (!apply(out))
        return;
    unload();
    forms::form<SegmentMenu>().show();
}

void BranchCodeWindow::Command1_Click()
{
    unload();
}

} // namespace vantora::app
