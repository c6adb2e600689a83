#pragma once
// A stand-in for a window that another part of the program provides (a launcher, a balance
// list, the ledger form): registered under that window's name, it counts how often it was made.
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"

#include <QHash>
#include <QPushButton>
#include <QString>

#include <memory>

namespace vantora::test {

class ProbeWindow : public forms::Form {
public:
    ProbeWindow(const QString& name, bool mdiChild) : Form(name) { setMdiChild(mdiChild); }

    // How many windows of each name were made.
    static QHash<QString, int>& made()
    {
        static QHash<QString, int> counts;
        return counts;
    }

    // The window called name exists from now on (an MDI child unless told otherwise).
    static void provide(const char* name, bool mdiChild = true)
    {
        const QString n = QString::fromLatin1(name);
        forms::registerFactory(n, [n, mdiChild] {
            ++made()[n];
            return std::make_unique<ProbeWindow>(n, mdiChild);
        });
    }

    // None of the windows of kOtherWindows exists (a test provides the ones it needs).
    static void withdrawAll();

protected:
    void buildUi(QWidget* root) override
    {
        root->resize(200, 100);
        forms::makeButton(root, "cmdOk", QStringLiteral("&OK"));
    }
};

// Every window the menus of start-up and navigation open by name.
inline constexpr const char* kOtherWindows[] = {"frmHoldingDownload", "frmDownloadFAS", "frmRecDownload", "Form2",
                                                "FRMACNO",            "FRMBAL",         "FRMA4TV",        "A4WNB",
                                                "A4CB",               "A4DB",           "ACNO",           "FORM44"};

inline void ProbeWindow::withdrawAll()
{
    for (const char* name : kOtherWindows)
        forms::registerFactory(QString::fromLatin1(name), {});
    made().clear();
}

} // namespace vantora::test
