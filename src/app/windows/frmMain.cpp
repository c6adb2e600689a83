/*
 * Builds the main menu's four buttons in code and routes their clicks to handlers that show
 * launcher windows found by name. Each way of closing it (EXIT, Esc or an unload) calls
 * endProgram, which acts only once per run.
 */
#include "app/windows/frmMain.h"

#include "app/windows/Program.h"
#include "app/windows/OpenWindow.h"
#include "platform/forms/Controls.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vantora::app {

frmMain::frmMain() : Form(QString::fromLatin1(kName))
{
    setMdiChild(true);
    setKeyPreview(true);
}

QPushButton* frmMain::cmdDownload() { return ctl<QPushButton>("cmdDownload"); }
QPushButton* frmMain::cmdFAS() { return ctl<QPushButton>("cmdFAS"); }
QPushButton* frmMain::Command1() { return ctl<QPushButton>("Command1"); }
QPushButton* frmMain::cmdExit() { return ctl<QPushButton>("cmdExit"); }

void frmMain::buildUi(QWidget* root)
{
    root->setWindowTitle(QStringLiteral("WELCOME"));
    auto* holding = forms::makeButton(root, "cmdDownload", QStringLiteral("&HOLDING"));
    // The buttons stack in 600-twip steps, at tops 240, 840, 1440 and 2040, each 495 twips high.
    forms::placeTwips(holding, 480, 240, 1695, 495);
    auto* fas = forms::makeButton(root, "cmdFAS", QStringLiteral("&FAS"));
    forms::placeTwips(fas, 480, 840, 1695, 495);
    auto* exit = forms::makeButton(root, "cmdExit", QStringLiteral("E&XIT"));
    forms::placeTwips(exit, 480, 1440, 1695, 495);
    // Nothing opens the receipt launcher from here: the button is never shown.
    auto* receipt = forms::makeButton(root, "Command1", QStringLiteral("&RECEIPT"));
    forms::placeTwips(receipt, 480, 2040, 1695, 495);
    receipt->setVisible(false);
    // With autoDefault off, a focused button does not become the default button that Enter
    // presses.
    for (QPushButton* b : {holding, fas, exit, receipt})
        b->setAutoDefault(false);

    // The hidden receipt button keeps its place in the tab order, between FAS and EXIT.
    forms::setTabOrder({holding, fas, receipt, exit});
    onClick(holding, [this] { cmdDownload_Click(); });
    onClick(fas, [this] { cmdFAS_Click(); });
    onClick(receipt, [this] { Command1_Click(); });
    onClick(exit, [this] { cmdExit_Click(); });
}

void frmMain::formLoad()
{
    setSizeTwips(2805, 2775);
    centre(1000); // 500 twips above the centre line
}

void frmMain::formUnload()
{
    endProgram();
}

bool frmMain::formKeyPress(QKeyEvent* event)
{
    // Only a bare Esc ends the program; Esc with a modifier, and every other key, is left
    // unhandled here.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    endProgram();
    return true;
}

void frmMain::cmdDownload_Click()
{
    if (forms::Form* launcher = windowNamed("frmHoldingDownload"))
        launcher->show();
}

void frmMain::cmdFAS_Click()
{
    if (forms::Form* launcher = windowNamed("frmDownloadFAS"))
        launcher->show();
}

void frmMain::Command1_Click()
{
    // Unlike the other two launchers, this one is loaded explicitly before it is shown.
    if (forms::Form* launcher = windowNamed("frmRecDownload")) {
        launcher->load();
        launcher->show();
    }
}

void frmMain::cmdExit_Click()
{
    // endProgram does nothing on a second call in the same run, so calling it after an unload that
    // already ended the run has no further effect.
    unload();
    endProgram();
}

} // namespace vantora::app
