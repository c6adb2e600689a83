#pragma once
#include "platform/forms/Grid.h"
#include "platform/forms/WindowNames.h"
#include "reports/windows/FreshView.h"

#include <QPointer>
#include <QPushButton>

namespace vantora::reports {

class CellTableModel;

// "VIEW JV" (FRMVJV): every line of one voucher of a segment with its narrations. Enter moves
// to the next control; Esc and EXIT close it.
class VoucherWindow : public FreshView {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMVJV;
    VoucherWindow();

    // Shows voucher `docno` of the segment, read afresh each time.
    void showVoucher(double docno, const QString& segCode);

    forms::Ctl<forms::Grid> MSF1{this, "MSF1"};
    forms::Ctl<QPushButton> CMDX{this, "CMDX"};

protected:
    void wire() override;
    void formLoad() override;
    bool formKeyPress(QKeyEvent* event) override;

private:
    void fill() override;

    double docno_ = 0;
    QString segCode_;
    QPointer<CellTableModel> model_; // belongs to the grid's widgets
};

} // namespace vantora::reports
