/*
 * Wires the form layer to this application: child windows get the main window's area as their
 * host, and the last unload ends the run.
 */
#include "app/windows/ProgramHooks.h"

#include "app/windows/Program.h"
#include "app/windows/MainWindow.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

namespace vantora::app {

void registerProgramHooks()
{
    forms::Form::setMdiHost([] {
        MainWindow& main = forms::form<MainWindow>();
        main.show();
        return main.area();
    });
    // endProgram acts only on its first call in a run, so a repeated last unload ends nothing
    // twice.
    forms::Form::setAfterLastUnload([] { endProgram(); });
    showSettingsNoticesInBoxes();
}

void showSettingsNoticesInBoxes()
{
    AppSettings::showNoticesWith(
        [](const QString& text) { forms::MsgBox(text, vbCritical, QStringLiteral("Error")); });
}

} // namespace vantora::app
