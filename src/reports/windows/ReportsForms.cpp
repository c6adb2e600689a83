#include "reports/windows/ReportsForms.h"

#include "platform/forms/FormRegistry.h"
#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/LedgerTextWindow.h"
#include "reports/windows/ReportViewerWindow.h"

namespace vantora::reports {

void registerReportsForms()
{
    forms::registerForm<LedgerRequestWindow>();
    forms::registerForm<ReportViewerWindow>();
    forms::registerForm<LedgerTextWindow>();
}

} // namespace vantora::reports
