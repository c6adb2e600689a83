/*
 * Builds the branch-code window by hand and handles it. buildUi makes the frame, label, code field
 * and OK and CANCEL buttons at twip positions, then wires their clicks and keys. CMDOK_Click
 * passes the typed code and MDIForm1's working state to enterBranchCode and shows any message.
 * Only when the code is accepted does it unload this window and show FRMSDB; CANCEL and Esc in the
 * field only unload it.
 */
#include "app/windows/FRMBCODE.h"

#include "app/core/BranchCodeEntry.h"
#include "app/windows/FRMSDB.h"
#include "app/windows/MDIForm1.h"
#include "app/windows/ShowMessage.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantora::app {

FRMBCODE::FRMBCODE() : Form(QString::fromLatin1(kName))
{
    setMdiChild(true);
}

// These accessors look controls up by the object names given in buildUi, so a name changed there
// must change here too.
QLineEdit* FRMBCODE::TXTBCODE() { return ctl<QLineEdit>("TXTBCODE"); }
QPushButton* FRMBCODE::CMDOK() { return ctl<QPushButton>("CMDOK"); }
QPushButton* FRMBCODE::Command1() { return ctl<QPushButton>("Command1"); }

void FRMBCODE::buildUi(QWidget* root)
{
    root->setWindowTitle(QStringLiteral("ENTER YOUR BRANCH CODE"));
    auto* frame = forms::makeControl<QGroupBox>(root, "Frame1");
    frame->setTitle(QStringLiteral("ENTER YOUR BRANCH CODE"));
    forms::placeTwips(frame, 120, 120, 3975, 1575);

    auto* label = forms::makeControl<QLabel>(frame, "Label1");
    label->setText(QStringLiteral("BRANCH CODE :"));
    forms::placeTwips(label, 240, 480, 1455, 285);
    auto* code = forms::makeControl<QLineEdit>(frame, "TXTBCODE");
    forms::placeTwips(code, 1800, 420, 1815, 315);

    const QColor blue(128, 128, 255);
    auto* ok = forms::styledButton(frame, "CMDOK", QStringLiteral("&OK"), blue);
    forms::placeTwips(ok, 600, 1020, 1215, 375);
    auto* cancel = forms::styledButton(frame, "Command1", QStringLiteral("&CANCEL"), blue);
    forms::placeTwips(cancel, 2160, 1020, 1215, 375);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    forms::setTabOrder({code, ok, cancel});
    onClick(ok, [this] { CMDOK_Click(); });
    onClick(cancel, [this] { Command1_Click(); });
    onKey(code, [this](QKeyEvent* e) {
        // Only plain or keypad-only presses are taken, because Enter from the numeric pad carries
        // the keypad flag. Other keys return false and reach the field as typed text.
        if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
            return false;
        if (e->key() == Qt::Key_Escape) {
            unload();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            CMDOK_Click();
            return true;
        }
        return false;
    });
}

void FRMBCODE::formLoad()
{
    moveTwips(3105, 3975);
    setSizeTwips(2250, 4335);
}

void FRMBCODE::CMDOK_Click()
{
    const BranchCodeEntryOutcome out = enterBranchCode(forms::form<MDIForm1>().state(), TXTBCODE()->text());
    // The padded code is written back before the accepted check, so a refused code stays in the
    // field padded.
    TXTBCODE()->setText(out.padded);
    if (out.message)
        showMessage(*out.message);
    if (!out.accepted)
        return;
    unload();
    forms::form<FRMSDB>().show();
}

void FRMBCODE::Command1_Click()
{
    unload();
}

} // namespace vantora::app
