/*
 * Turns checkReportTarget's verdict into a yes or no for writing; only the Ask verdict puts the
 * question to the user.
 */
#include "reports/windows/ReportTargetCheck.h"

#include "platform/Message.h"
#include "platform/forms/MsgBox.h"
#include "reports/list/ReportTarget.h"

namespace vantora::reports {

bool confirmReportTarget(const QString& localPath)
{
    const ReportTarget target = checkReportTarget(localPath);
    switch (target.verdict) {
    case ReportTarget::Write:
        return true;
    case ReportTarget::Ask:
        return forms::MsgBox(target.message, vbYesNo) == vbYes;
    case ReportTarget::Refused:
        forms::MsgBox(target.message, vbCritical);
        return false;
    }
    // A verdict outside the three cases counts as a refusal, with no message.
    return false;
}

} // namespace vantora::reports
