#pragma once
#include "balances/ListActions.h"
#include "balances/models/BalanceListModel.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantora::balances {

// The balance lists of the current segment: A4CB (credit balances), A4DB (debit balances),
// A4WNB (balances other than zero) and ACNO (every account), one window type, each list its own
// shared window. The accounts are read once at load, with their exact totals; the current row
// is green; typing in the search field finds an account by its first characters; Enter,
// double-click and CLICK open the account's ledger; PRINT (A4CB, A4DB) opens the statement.
class BalanceListWindow : public forms::Form {
    Q_OBJECT

public:
    explicit BalanceListWindow(BalanceList list);

    forms::Ctl<forms::Grid> MSFlexGrid1{this, "MSFlexGrid1"};
    forms::Ctl<QLabel> Label1{this, "Label1"};
    forms::Ctl<QLineEdit> Text3{this, "Text3"};
    forms::Ctl<QPushButton> CMDSRCH{this, "CMDSRCH"};
    forms::Ctl<QPushButton> Command1{this, "Command1"};
    forms::Ctl<QPushButton> Command2{this, "Command2"};

    // The total labels and the PRINT button of the lists that have them; nullptr otherwise.
    QLabel* TOTALDR();
    QLabel* TOTALCR();
    QPushButton* CMDDBS();

    BalanceList list() const { return list_; }
    BalanceListModel* model() const { return model_; }

    void Command1_Click(); // &CLICK
    void Command2_Click(); // &RETURN
    void CMDDBS_Click();   // &PRINT
    void CMDSRCH_Click();  // &SEARCH

protected:
    void wire() override;
    void formLoad() override;
    void formUnload() override;

private:
    void fill();
    void paintCurrent(int row);
    void search(const QString& text);
    void searchGotFocus();
    void open(LedgerTrigger trigger);
    void backToBalanceMenu();

    BalanceList list_;
    BalanceListModel* model_ = nullptr;
    bool searchMark_ = false;
};

// Registers the four lists under their names.
void registerBalanceLists();

} // namespace vantora::balances
