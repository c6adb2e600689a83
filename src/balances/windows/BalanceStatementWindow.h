#pragma once
#include "balances/StatementPaths.h"
#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantora::balances {

// The debit balance statement (FRM4RORCO) and the credit balance statement (FRM4RORCOC) of the
// current branch and segment: the path and the as-on date, and OK, which writes the statement,
// records it in the report list, opens a report viewer on it and closes the window.
class BalanceStatementWindow : public forms::Form {
    Q_OBJECT

public:
    explicit BalanceStatementWindow(StatementSide side);

    forms::Ctl<QLineEdit> FILEPATH{this, "FILEPATH"};
    forms::Ctl<forms::DateField> ASON{this, "ASON"};
    forms::Ctl<QPushButton> Command1{this, "Command1"};

    void Command1_Click();

protected:
    void wire() override;
    void formLoad() override;

private:
    StatementSide side_;
};

// Registers FRM4RORCO and FRM4RORCOC.
void registerBalanceStatements();

} // namespace vantora::balances
