#pragma once
#include "balances/CombinedStatement.h"
#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vantora::balances {

// "DEBIT BALANCE STATEMENT" (FRMBAL): the combined statement of every account in debit in NSE,
// BSE or NSE F&O. OK writes it (the window stays open for another run), records it in the report
// list and opens a report viewer on it; CANCEL and Esc go back to the segment menu. The segment
// options (Alt+N, Alt+B, Alt+F) head the statement for NSE, BSE or NSE F&O and put that
// segment's balances first; NSE is chosen at load.
class CombinedStatementWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMBAL;
    CombinedStatementWindow();

    forms::Ctl<QLineEdit> FILEPATH{this, "FILEPATH"};
    forms::Ctl<forms::DateField> ASON{this, "ASON"};
    forms::Ctl<QPushButton> Command1{this, "Command1"};
    forms::Ctl<QPushButton> CMDCANCEL{this, "CMDCANCEL"};
    forms::Ctl<QRadioButton> OPTN{this, "OPTN"};
    forms::Ctl<QRadioButton> OPTB{this, "OPTB"};
    forms::Ctl<QRadioButton> OPTF{this, "OPTF"};
    forms::Ctl<QLineEdit> TXTBF{this, "TXTBF"};
    forms::Ctl<QLineEdit> TXTBT{this, "TXTBT"};

    void Command1_Click();
    void CMDCANCEL_Click();

protected:
    void wire() override;
    void formLoad() override;

private:
    // The segment of the chosen option.
    CombinedSegment chosenSegment();
};

} // namespace vantora::balances
