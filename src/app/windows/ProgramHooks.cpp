#include "app/windows/ProgramHooks.h"

#include "app/windows/Program.h"
#include "app/windows/MDIForm1.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::app {

void registerProgramHooks()
{
    forms::Form::setMdiHost([] {
        MDIForm1& main = forms::form<MDIForm1>();
        main.show();
        return main.area();
    });
    forms::Form::setAfterLastUnload([] { endProgram(); });
}

} // namespace vantora::app
