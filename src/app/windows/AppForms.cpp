/*
 * Registers each start-up and navigation window type with the form registry, one call per window.
 */
#include "app/windows/AppForms.h"

#include "app/windows/BranchCodeWindow.h"
#include "app/windows/BalanceReportMenu.h"
#include "app/windows/SegmentMenu.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainMenu.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/ParameterWindow.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::app {

void registerAppForms()
{
    forms::registerForm<ParameterWindow>();
    forms::registerForm<LoginWindow>();
    forms::registerForm<MainWindow>();
    forms::registerForm<MainMenu>();
    forms::registerForm<SegmentMenu>();
    forms::registerForm<BalanceReportMenu>();
    forms::registerForm<BranchCodeWindow>();
}

} // namespace vantora::app
