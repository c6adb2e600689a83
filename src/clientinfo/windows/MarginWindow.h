#pragma once
#include "clientinfo/DrillDowns.h"
#include "clientinfo/MarginSummary.h"
#include "platform/forms/ControlTable.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace vantora::clientinfo {

// "FAS BAL" (frmPrFasBal): the balance with margin of one client in NSE F&O, BSE F&O, NCDEX
// and MCX, four blocks of A (balance), B (margin) and A-B tagged Excess or Shortage, with
// buttons into the positions, stock and securities behind them. The client screen writes the
// code into txtclient and calls CmdShow_Click; Enter in txtclient runs it for a typed code.
class MarginWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::frmPrFasBal;
    MarginWindow();

    forms::Ctl<QLineEdit> txtclient{this, "txtclient"};
    forms::Ctl<QPushButton> cmdShow{this, "cmdShow"};
    forms::Ctl<QPushButton> CmdExit{this, "CmdExit"};
    forms::Ctl<QLabel> lblSecu{this, "lblSecu"};

    // The summary for the code in txtclient (trimmed and upper-cased there first). A code
    // without figures, or figures that cannot be shown, leave the blocks as they were.
    void CmdShow_Click();
    void cmdExit_Click() { unload(); }
    // One drill-down (kDrillDowns): its query window filled for the code in txtclient, shown.
    void showDrillDown(const DrillDown& drillDown);

protected:
    void buildUi(QWidget* root) override;
    std::span<const forms::ControlSpec> controlTable() const override;
    void wire() override;
    void formLoad() override;
    bool paintBackground(QPainter& painter) override;

private:
    void present(const MarginSummary& summary);
};

} // namespace vantora::clientinfo
