#pragma once
#include "clientinfo/QueryRequest.h"
#include "platform/forms/ControlTable.h"
#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/WindowNames.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace vantora::clientinfo {

// The four drill-down windows that show a caller's SELECT in a read-only grid: positions,
// security value, stock value (margin summary) and demat holdings (client screen). A caller
// puts its fixed statement and values into Request, sets the caption and txtclient, calls
// CmdShow_Click and shows the window. Esc or "x" closes it.
class QueryGridWindow : public forms::Form {
    Q_OBJECT

public:
    QueryRequest Request;

    forms::Ctl<QLineEdit> txtclient{this, "txtclient"}; // the client code; nothing reads it
    forms::Ctl<QPushButton> cmdShow{this, "cmdShow"};
    forms::Ctl<QPushButton> Command2{this, "Command2"};
    forms::Ctl<QGroupBox> Frame1{this, "Frame1"};
    forms::Ctl<forms::Grid> msflexView{this, "msflexView"};

    // Runs Request into the grid: the guard, the window's extra line, the rows; a refused,
    // empty or failed run says so and leaves the rows as they were.
    void CmdShow_Click();
    void Command2_Click() { unload(); }

    // The window's design: its name, designer caption, client area and frame in twips, the
    // frame's caption, and the line under the frame (empty: none).
    struct Design {
        const char* name;
        const char* caption;
        int width, height;
        const char* frameCaption;
        const char* footCaption; // Label2
        bool valuationDate;      // DTPicker1
    };

protected:
    QueryGridWindow(const Design& design, QueryWindow kind);

    void buildUi(QWidget* root) override;
    std::span<const forms::ControlSpec> controlTable() const override { return table_; }
    void wire() override;
    void formLoad() override { setCaption(QLatin1String(design_.caption)); }
    bool paintBackground(QPainter& painter) override;
    void unloadRequestedWhileBusy() override;

private:
    void showEveryColumn();

    Design design_;
    QueryWindow kind_;
    std::vector<forms::ControlSpec> table_;
};

// "Position File" (frmPrPosition): open positions of a segment.
class PositionWindow : public QueryGridWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = win::frmPrPosition;
    PositionWindow();
};

// A window that shows a total and the valuation date beside its rows.
class ValueWindow : public QueryGridWindow {
    Q_OBJECT
public:
    forms::Ctl<QLabel> Label1{this, "Label1"};
    forms::Ctl<forms::DateField> DTPicker1{this, "DTPicker1"};

protected:
    using QueryGridWindow::QueryGridWindow;
};

// "Security Value" (frmPrSecuVal): securities given as margin, their total and valuation date.
class SecurityValueWindow : public ValueWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = win::frmPrSecuVal;
    SecurityValueWindow();
};

// "Stock" (frmPrTSecuVal): stock held per exchange account, its total and valuation date.
class StockValueWindow : public ValueWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = win::frmPrTSecuVal;
    StockValueWindow();
};

// "Holding" (frmPrHolding): a client's demat holdings, shown modal from the client screen.
class HoldingWindow : public QueryGridWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = win::frmPrHolding;
    HoldingWindow();
};

} // namespace vantora::clientinfo
