/*
 * Hands an account to the ledger window found by name: writes it into the window's account field,
 * then shows the window and/or clicks its OK button, as the opening asks.
 */
#include "balances/windows/LedgerHandOff.h"

#include "platform/forms/Form.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantora::balances {

void openLedger(const LedgerOpening& opening)
{
    forms::Form* ledger = forms::windowNamed(win::FORM44);
    // With no window of that name, nothing is written, shown or run.
    if (!ledger)
        return;
    ledger->ctl<QLineEdit>("Text1")->setText(opening.account);
    if (opening.show)
        ledger->show();
    if (opening.run)
        ledger->ctl<QPushButton>("Command1")->click();
}

} // namespace vantora::balances
