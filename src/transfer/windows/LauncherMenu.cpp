/*
 * Builds a launcher menu from its Design: the buttons stand in a column inside a frame shape, and
 * each click passes the menu to that button's handler. On load the window is sized and centred. A
 * menu with a view kind reads the branch code from the parameter file and enables its viewing
 * button only while that branch's database file exists, in any letter case. refreshLauncherView
 * lets a download window update a launcher that is already loaded, and never loads one.
 */
#include "transfer/windows/LauncherMenu.h"

#include "branch/ParamFile.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"

#include <QPushButton>

#include <utility>

namespace vantora {

namespace {

constexpr int kMargin = 240;      // between the window's edge and the buttons
constexpr int kButtonHeight = 495;
constexpr int kButtonStep = 600;  // from one button's top to the next
constexpr int kFirstTop = 360;

} // namespace

LauncherMenu::LauncherMenu(Design design) : MenuForm(design.name), design_(std::move(design))
{
    setMdiChild(true);
    setEscape([this] { unload(); });
    const int inner = design_.width - 2 * kMargin;
    const int count = static_cast<int>(design_.buttons.size());
    // The shape around the buttons reaches 120 twips beyond them on every side.
    MenuForm::Design d{design_.name, design_.caption, "Shape1",
                       {kMargin - 120, kFirstTop - 120, inner + 240, (count - 1) * kButtonStep + kButtonHeight + 240},
                       std::nullopt, design_.face, {}, "Times New Roman"};
    for (int i = 0; i < count; ++i) {
        const Button& b = design_.buttons[i];
        // The click handler is copied into the lambda; a design button whose enabled is false
        // starts disabled.
        d.buttons.push_back({b.name, b.caption, column(120, 120, inner, kButtonHeight, kButtonStep, i),
                             [this, click = b.click] { click(*this); }, {.disabled = !b.enabled}});
    }
    setDesign(std::move(d));
}

void LauncherMenu::formLoad()
{
    setSizeTwips(design_.height, design_.width);
    centre(design_.extraTop);
    if (design_.viewKind) {
        // A branch code that names no database (or no Param.txt) leaves the button disabled.
        const auto branch = ParamFile::readBranchCode(nullptr);
        setViewFromDatabase(branch.value_or(QString()));
    }
}

void LauncherMenu::setViewFromDatabase(const QString& branch)
{
    if (!design_.viewKind || !design_.viewButton)
        return;
    const auto name = databaseFileName(*design_.viewKind, branch);
    // When the branch names no database, the name is empty and the button is disabled.
    const bool exists = name && existsAnyCase(Home::dataFile(*name));
    button(design_.viewButton)->setEnabled(exists);
}

void LauncherMenu::exitToMainMenu()
{
    unload();
    forms::showWindow(win::frmMain);
}

void refreshLauncherView(ArchiveKind kind, const QString& branch)
{
    // Every kind but Holding picks the receipt launcher.
    const char* name = kind == ArchiveKind::Holding ? win::frmHoldingDownload : win::frmRecDownload;
    // The cast gives null when no window of that name is loaded or when the window is no
    // LauncherMenu, and then nothing changes.
    if (auto* launcher = qobject_cast<LauncherMenu*>(forms::loadedWindow(name)))
        launcher->setViewFromDatabase(branch);
}

} // namespace vantora
