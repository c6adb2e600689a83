#pragma once
#include "platform/forms/MenuForm.h"
#include "transfer/ArchiveName.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vantora {

// A small menu between the main menu and the work on one kind of head-office data: a column of
// buttons in a frame, in a child window of the main window. Esc anywhere unloads it and shows
// nothing else. A menu with a viewing button enables it only while the database built from the
// last download exists.
class LauncherMenu : public forms::MenuForm {
    Q_OBJECT

public:
    struct Button {
        const char* name;
        const char* caption;
        std::function<void(LauncherMenu&)> click;
        bool enabled = true;
    };
    struct Design {
        const char* name;
        const char* caption;
        QColor face;
        int height;   // twips
        int width;    // twips
        int extraTop; // centring: top = (screen - height - extraTop) / 2
        std::optional<ArchiveKind> viewKind; // the database that enables the viewing button
        const char* viewButton = nullptr;
        std::vector<Button> buttons; // in tab order
    };

    explicit LauncherMenu(Design design);

    // Enables the viewing button when DATA/<word><branch>.mdb exists, disables it otherwise.
    void setViewFromDatabase(const QString& branch);

    // EXIT of the launchers: unload, then show the main menu.
    void exitToMainMenu();

protected:
    void formLoad() override;

private:
    Design design_;
};

// A download window's run reached the build: the loaded launcher of that kind (HOLDING or
// RECEIPT) sets its viewing button from the database file of the branch.
void refreshLauncherView(ArchiveKind kind, const QString& branch);

} // namespace vantora
