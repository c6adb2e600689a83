#pragma once
#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"
#include "reports/ledger/LedgerRequest.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantora::reports {

// The ledger window (FORM44, "ENTER PARAMETER"): an account, a period and the path of the
// ledger text file. OK runs the request: the work table OB, the statement file, then the ledger
// grid. Other windows use it without showing it: they write an account into Text1 and call
// Command1_Click (or click Command1), which runs the same whether the window is shown or not.
class LedgerRequestWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FORM44;
    LedgerRequestWindow();

    forms::Ctl<QLineEdit> Text1{this, "Text1"};                  // the account, used as typed
    forms::Ctl<forms::DateField> PERIODFROM{this, "PERIODFROM"}; // first day of the period
    forms::Ctl<forms::DateField> date2{this, "date2"};           // last day of the period
    forms::Ctl<QLineEdit> FILEPATH{this, "FILEPATH"};            // the ledger text file
    forms::Ctl<QPushButton> Command1{this, "Command1"};          // &OK
    forms::Ctl<QPushButton> Command2{this, "Command2"};          // &CANCEL
    forms::Ctl<QLineEdit> Text3{this, "Text3"};                  // hidden: the opening balance as text

    // The ledger request for the account in Text1, the current segment and the period.
    void Command1_Click();
    // CANCEL (and Esc): back to the balance-report menu.
    void Command2_Click();

    // The request whose statement was written last (the grid and the ledger text read it).
    const LedgerRequest& request() const { return request_; }

protected:
    void wire() override;
    void formLoad() override;

private:
    void setPeriodDefaults();
    void setSegmentDefaults();
    bool periodGiven();
    void noRecordFound();
    void showWritten();

    LedgerRequest request_;
};

// Runs a ledger request for an account from another window: writes it into FORM44's account
// field and runs its OK, without showing the window.
void requestLedger(const QString& account);

} // namespace vantora::reports
