#include "app/windows/AppForms.h"

#include "app/windows/FRMBCODE.h"
#include "app/windows/FRMSAB.h"
#include "app/windows/FRMSDB.h"
#include "app/windows/MDIForm1.h"
#include "app/windows/frmMain.h"
#include "app/windows/frmMainLogin.h"
#include "app/windows/frmParam.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::app {

void registerAppForms()
{
    forms::registerForm<frmParam>();
    forms::registerForm<frmMainLogin>();
    forms::registerForm<MDIForm1>();
    forms::registerForm<frmMain>();
    forms::registerForm<FRMSDB>();
    forms::registerForm<FRMSAB>();
    forms::registerForm<FRMBCODE>();
}

} // namespace vantora::app
