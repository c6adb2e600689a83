#include "balances/windows/StatementRun.h"

#include "platform/Message.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "reports/list/ReportList.h"
#include "reports/windows/ReportTargetCheck.h"
#include "reports/windows/ReportViewerWindow.h"

namespace vantora::balances {

bool runStatement(const QString& typedPath, const std::function<bool(const QString&, QString*)>& write)
{
    const QString file = reports::localReportPath(typedPath);
    if (!reports::confirmReportTarget(file))
        return false;
    QString error;
    bool ok = false;
    {
        forms::Hourglass busy;
        // The list records the path as typed, trimmed: the file it names is the one written.
        ok = write(file, &error) && reports::recordReport(typedPath, &error);
    }
    if (!ok) {
        forms::MsgBox(error, vbCritical);
        return false;
    }
    // Each statement gets a viewer of its own, on the newest entry of the list.
    forms::newInstance<reports::ReportViewerWindow>().show();
    return true;
}

} // namespace vantora::balances
