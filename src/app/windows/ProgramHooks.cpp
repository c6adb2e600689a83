#include "app/windows/ProgramHooks.h"

#include "app/windows/Program.h"
#include "app/windows/MainWindow.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::app {

void registerProgramHooks()
{
    forms::Form::setMdiHost([] {
        MainWindow& main = forms::form<MainWindow>();
        main.show();
        return main.area();
    });
    forms::Form::setAfterLastUnload([] { endProgram(); });
}

} // namespace vantora::app
