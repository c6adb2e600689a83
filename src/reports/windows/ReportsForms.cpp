#include "reports/windows/ReportsForms.h"

#include "platform/forms/FormRegistry.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/LedgerGridWindow.h"
#include "reports/windows/VoucherWindow.h"

namespace vantora::reports {

void registerReportsForms()
{
    forms::registerForm<LedgerGridWindow>();
    forms::registerForm<VoucherWindow>();
    forms::registerForm<BillWindow>();
}

} // namespace vantora::reports
