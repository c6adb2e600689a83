#include "balances/windows/StatementRun.h"

#include "balances/StatementOutput.h"
#include "balances/windows/LedgerHandOff.h"
#include "platform/Message.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "reports/list/ReportTarget.h"

namespace vantora::balances {

bool runStatement(const QString& typedPath, const std::function<bool(const QString&, QString*)>& write)
{
    const QString file = statementFile(typedPath);
    const reports::ReportTarget target = reports::checkReportTarget(file);
    if (target.verdict == reports::ReportTarget::Refused) {
        forms::MsgBox(target.message, kMsgCritical);
        return false;
    }
    if (target.verdict == reports::ReportTarget::Ask && forms::MsgBox(target.message, kMsgYesNo) != 6)
        return false;
    QString error;
    bool ok = false;
    {
        forms::Hourglass busy;
        ok = write(file, &error) && recordStatement(file, &error);
    }
    if (!ok) {
        forms::MsgBox(error, kMsgCritical);
        return false;
    }
    openReportViewer();
    return true;
}

} // namespace vantora::balances
