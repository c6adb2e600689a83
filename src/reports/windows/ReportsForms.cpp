/*
 * Registers each of the six report window classes with the form registry, one forms::registerForm
 * call per class, so that the windows can be found by name at program start.
 */
#include "reports/windows/ReportsForms.h"

#include "platform/forms/FormRegistry.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/LedgerGridWindow.h"
#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/LedgerTextWindow.h"
#include "reports/windows/ReportViewerWindow.h"
#include "reports/windows/VoucherWindow.h"

namespace vantora::reports {

void registerReportsForms()
{
    forms::registerForm<LedgerRequestWindow>();
    forms::registerForm<LedgerGridWindow>();
    forms::registerForm<VoucherWindow>();
    forms::registerForm<BillWindow>();
    forms::registerForm<ReportViewerWindow>();
    forms::registerForm<LedgerTextWindow>();
}

} // namespace vantora::reports
