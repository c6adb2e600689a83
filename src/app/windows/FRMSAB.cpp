/*
 * Builds and drives the balance-report menu. buildUi lays six buttons from one table down a
 * column, wiring each to its handler through a member-function pointer and chaining the tab order,
 * then adds a hidden button and Esc hooks. formLoad takes the caption from MDIForm1's SegCode, so
 * the segment must be chosen before this menu loads. List buttons replace this menu with a named
 * window, the ledger button opens FORM44 beside it, and EXIT returns to FRMSDB.
 */
#include "app/windows/FRMSAB.h"

#include "branch/SegmentCodes.h"
#include "app/windows/FRMSDB.h"
#include "app/windows/MDIForm1.h"
#include "app/windows/MenuStyle.h"
#include "app/windows/OpenWindow.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace vantora::app {

FRMSAB::FRMSAB() : Form(QString::fromLatin1(kName))
{
    setMdiChild(true);
}

QPushButton* FRMSAB::button(const char* name)
{
    return ctl<QPushButton>(name);
}

void FRMSAB::buildUi(QWidget* root)
{
    QFrame* frame = menuFrame(root, 120, 120, 3225, 3375);
    struct Entry {
        const char* name;
        const char* caption;
        void (FRMSAB::*click)();
    };
    const Entry entries[] = {
        {"CMDWNB", "&WITHOUT NILL BALANCE", &FRMSAB::CMDWNB_Click},
        {"CMDCB", "&CR BALANCE ONLY", &FRMSAB::CMDCB_Click},
        {"CMDDB", "&DR BALANCE ONLY", &FRMSAB::CMDDB_Click},
        {"CMDAA", "&ALL ACCOUNT", &FRMSAB::CMDAA_Click},
        {"CMDIA", "&INDIVIDUAL ACCOUNT", &FRMSAB::CMDIA_Click},
        {"Command3", "E&XIT", &FRMSAB::Command3_Click},
    };
    QWidget* previous = nullptr;
    int row = 0;
    for (const Entry& e : entries) {
        auto* b = forms::styledButton(frame, e.name, QLatin1String(e.caption), kMenuButtonFace);
        b->setAutoDefault(false);
        // Rows are 495 twips apart: EXIT, row 5, starts at 240 + 5*495 = 2715 and ends at 3090,
        // inside the 3375-high frame.
        forms::placeTwips(b, 240, 240 + row++ * 495, 2745, 375);
        // The pointer is copied into a local so the lambda holds it by value; the table is a local
        // array gone once buildUi returns.
        auto click = e.click;
        onClick(b, [this, click] { (this->*click)(); });
        if (previous)
            QWidget::setTabOrder(previous, b);
        previous = b;
    }
    // A second ALL ACCOUNT that is never shown: neither its click nor its access key can be used.
    auto* hidden = forms::styledButton(frame, "Command6", QStringLiteral("&ALL ACCOUNT"), QColor(192, 192, 255));
    forms::placeTwips(hidden, 3000, 240, 150, 375);
    hidden->setVisible(false);
    onClick(hidden, [this] { Command6_Click(); });
    // Here previous is EXIT, so the hidden button follows EXIT in the tab chain.
    QWidget::setTabOrder(previous, hidden);

    // Esc on any button does what EXIT does.
    for (const Entry& e : entries) {
        // Buttons are found again by name; Command6 is not in the table and gets no Esc hook.
        onKey(frame->findChild<QPushButton*>(QLatin1String(e.name)), [this](QKeyEvent* ev) {
            if (ev->key() != Qt::Key_Escape || ev->modifiers() != Qt::NoModifier)
                return false;
            Command3_Click();
            return true;
        });
    }
}

void FRMSAB::formLoad()
{
    moveTwips(2000, 4000);
    setSizeTwips(4005, 3585);
    setCaption(balanceMenuCaption(forms::form<MDIForm1>().SegCode()));
}

void FRMSAB::CMDWNB_Click()
{
    replaceWithWindow(*this, "A4WNB");
}

void FRMSAB::CMDCB_Click()
{
    replaceWithWindow(*this, "A4CB");
}

void FRMSAB::CMDDB_Click()
{
    replaceWithWindow(*this, "A4DB");
}

void FRMSAB::CMDAA_Click()
{
    replaceWithWindow(*this, "ACNO");
}

void FRMSAB::CMDIA_Click()
{
    // Without FORM44 nothing changes and LedgerFlag keeps its value.
    forms::Form* ledger = windowNamed("FORM44");
    if (!ledger)
        return;
    LedgerFlag = 1;
    ledger->show();
}

void FRMSAB::Command3_Click()
{
    unload();
    forms::form<FRMSDB>().show();
}

void FRMSAB::Command6_Click()
{
    forms::Form* entry = windowNamed("FRMACNO");
    if (!entry)
        return;
    AcnoFlag = 1;
    entry->show();
    hide();
}

} // namespace vantora::app
