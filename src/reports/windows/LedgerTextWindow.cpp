/*
 * Fills a text view, when the window loads, with the ledger text file named in the ledger request
 * window's path field, and selects its first CLOSING BALANCE.
 */
#include "reports/windows/LedgerTextWindow.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "reports/list/ReportList.h"
#include "reports/list/ReportText.h"
#include "reports/windows/LedgerRequestWindow.h"

namespace vantora::reports {

namespace {

const forms::ControlSpec kControls[] = {
    {forms::Kind::TextView, "NTXTL", nullptr, {0, 0, 11775, 7455}, {.pointSize = 9, .font = "Courier New"}},
};

} // namespace

LedgerTextWindow::LedgerTextWindow() : Form(kName, kControls)
{
    setMdiChild(true);
    setEscape([this] { unload(); });
}

void LedgerTextWindow::formLoad()
{
    moveTwips(5, 20);
    setSizeTwips(8020, 11900);
    // Read from the field at load rather than from the stored request, so it follows the path as
    // currently typed.
    const QString path = localReportPath(forms::form<LedgerRequestWindow>().FILEPATH->text());
    QString text, error;
    if (!readReportText(path, &text, &error)) {
        forms::MsgBox(error, vbCritical);
        return;
    }
    NTXTL->setPlainText(text);
    // The first closing balance, selected and in view; without one the text stays at its start.
    NTXTL->moveCursor(QTextCursor::Start);
    NTXTL->find(QStringLiteral("CLOSING BALANCE"));
}

} // namespace vantora::reports
