/*
 * Shows the lines of one voucher in the grid MSF1. wire gives the grid its table model.
 * showVoucher stores the voucher number and segment code, then calls showFresh on the grid. fill
 * reads the voucher, swaps the new table into the model and selects the first cell. Esc closes the
 * window, and Enter moves focus to the next control.
 */
#include "reports/windows/VoucherWindow.h"

#include "branch/WorkingState.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MsgBox.h"
#include "reports/models/CellTableModel.h"
#include "reports/voucher/Voucher.h"

#include <QApplication>
#include <QKeyEvent>

namespace vantora::reports {

namespace {

using forms::Kind;

const forms::ControlSpec kControls[] = {
    {Kind::Grid, "MSF1", nullptr, {-15, 0, 11535, 5535}},
    {Kind::Button, "CMDX", "E&XIT", {60, 5595, 1095, 375}},
};

} // namespace

VoucherWindow::VoucherWindow() : FreshView(kName, kControls)
{
    setMdiChild(true);
    setKeyPreview(true);
}

void VoucherWindow::wire()
{
    // The model is created with the voucher's columns and parented by MSF1(). model_ is a
    // QPointer, so it reads as null once the grid's widgets have destroyed the model.
    model_ = new CellTableModel(VoucherTable::columns(), MSF1());
    MSF1->setTableModel(model_);
    onClick(CMDX, [this] { unload(); });
}

void VoucherWindow::formLoad()
{
    moveTwips(5, 20);
    setSizeTwips(7285, 11785);
    setCaption(QStringLiteral("VIEW JV"));
    fillOnLoad();
}

bool VoucherWindow::formKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        unload();
        return true;
    }
    // Both Return and Enter are consumed even when nothing has focus. Any other key returns false
    // and is handled as usual.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QWidget* focus = QApplication::focusWidget())
            tabFrom(focus);
        return true;
    }
    return false;
}

void VoucherWindow::showVoucher(double docno, const QString& segCode)
{
    docno_ = docno;
    segCode_ = segCode;
    showFresh(MSF1);
}

void VoucherWindow::fill()
{
    auto voucher = std::make_shared<VoucherTable>();
    const bool read = run(QStringLiteral("Reading the voucher"), [&] {
        *voucher = readVoucher(workingState().BranchConn, docno_, segCode_);
    });
    // The new table goes into the model even when it is empty or the read failed, so the previous
    // voucher never stays on screen.
    model_->setTable(voucher);
    if (voucher->rowCount() == 0) {
        // read is false when run reports a failure, and then no box is added here.
        if (read)
            forms::MsgBox(QStringLiteral("RECORD NOT FOUND"));
        return;
    }
    MSF1->setCurrent(0, 0);
}

} // namespace vantora::reports
