#pragma once
// The roads a clerk takes through the real program's windows, by keys, on a generated branch whose
// Param.txt holds the user "demo" with the password "vantora1" (GeneratedBranch.h). Each says
// whether it got where it leads; the boxes on the way are the caller's to answer.
#include "WindowTest.h"

#include "app/windows/LoginWindow.h"
#include "app/windows/Program.h"
#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"
#include "reports/windows/BillWindow.h"

#include <QLineEdit>
#include <QRadioButton>

#include <string_view>

namespace vantora::test {

// The start, to the login in front.
inline bool startAtTheLogin()
{
    app::startProgram();
    return activate(forms::form<app::LoginWindow>().root());
}

// The user and the branch's password typed into the login.
inline void typeTheLogin(const char* user)
{
    type(QLatin1String(user));
    key(Qt::Key_Return);
    type(QStringLiteral("vantora1"));
}

// The window called `name`, shown and in front.
inline bool inFront(const char* name)
{
    forms::Form* shown = forms::loadedWindow(name);
    return shown && shown->isVisible() && activate(shown->root());
}

// The login (its Welcome answered), then the main menu in front.
inline bool atTheMainMenu()
{
    if (!startAtTheLogin())
        return false;
    typeTheLogin("demo");
    key(Qt::Key_L, Qt::AltModifier);
    return inFront(win::frmMain);
}

// The login, Ctrl+G: the parameter window, its user name emptied and in focus.
inline bool atTheParametersWithoutAUserName()
{
    if (!startAtTheLogin())
        return false;
    typeTheLogin("demo");
    key(Qt::Key_G, Qt::ControlModifier);
    if (!inFront(win::frmParam))
        return false;
    auto* user = forms::loadedWindow(win::frmParam)->ctl<QLineEdit>("txtUserName");
    user->clear();
    return focus(user);
}

// FAS on the main menu, FAS on the launcher: the segment menu, with the branch database open.
inline bool atTheSegmentMenu()
{
    if (!atTheMainMenu())
        return false;
    key(Qt::Key_F, Qt::AltModifier);
    if (!inFront(win::frmDownloadFAS))
        return false;
    key(Qt::Key_F, Qt::AltModifier);
    return inFront(win::FRMSDB) && workingState().BranchConn.isOpen();
}

// NSE, INDIVIDUAL ACCOUNT: the ledger request, its account field in focus.
inline bool atTheLedgerRequest()
{
    if (!atTheSegmentMenu())
        return false;
    key(Qt::Key_N, Qt::AltModifier);
    key(Qt::Key_I, Qt::AltModifier);
    return focusedName() == QLatin1String("Text1");
}

// ALL on the segment menu, the client and Enter: the client's screen in front.
inline bool atTheClientScreen(const QString& client)
{
    if (!atTheSegmentMenu())
        return false;
    key(Qt::Key_A, Qt::AltModifier);
    type(client);
    key(Qt::Key_Return);
    return inFront(win::FRMCINFO);
}

// The bill view of a bill no account has, with `statement` typed into its query field and the
// HTML export chosen: Alt+V runs it.
inline bool statementTypedInTheBillView(const QString& statement)
{
    auto& bill = forms::form<reports::BillWindow>();
    bill.showBill({QStringLiteral("NOCLIENT"), QStringLiteral("1"), QStringLiteral("N")});
    if (!showForm(bill) || !focus(bill.msflexView))
        return false;
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type(statement);
    key(Qt::Key_Tab);
    while (!bill.Option3->isChecked())
        key(bill.Option4->isChecked() ? Qt::Key_Up : Qt::Key_Down);
    return true;
}

} // namespace vantora::test
