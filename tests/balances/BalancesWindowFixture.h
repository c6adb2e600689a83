#pragma once
// What the balance windows' tests need: a home of their own with a small branch database open
// as the shared connection (branch 12, segment CM), the message-box seam, the balance windows
// registered, and stand-ins for the windows of other libraries that they open by name.
#include "BranchDbFixture.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "balances/windows/BalancesForms.h"
#include "branch/WorkingState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace vantora::test {

// A window of another library, registered under its name; Esc closes it. FORM44's stand-in has
// the account field and the OK button the lists use, and notes the account of every request.
class StandIn : public forms::Form {
public:
    explicit StandIn(const QString& name) : Form(name)
    {
        setMdiChild(true);
        setEscape([this] { unload(); });
    }

    static QStringList& ledgerRuns()
    {
        static QStringList runs;
        return runs;
    }
    static void provide(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        forms::registerFactory(n, [n] { return std::make_unique<StandIn>(n); });
    }

protected:
    void buildUi(QWidget* root) override
    {
        root->resize(200, 100);
        if (name() != QLatin1String(win::FORM44)) {
            forms::makeButton(root, "cmdExit", QStringLiteral("E&xit"));
            return;
        }
        auto* account = forms::makeControl<QLineEdit>(root, "Text1");
        QPushButton* ok = forms::makeButton(root, "Command1", QStringLiteral("&OK"));
        QObject::connect(ok, &QPushButton::clicked, root, [account] { ledgerRuns() << account->text(); });
    }
};

class BalancesWindowFixture {
public:
    void setUp()
    {
        home = std::make_unique<WindowHome>();
        branch = std::make_unique<BranchDb>(false);
        seam = std::make_unique<forms::MsgBoxSeam>();
        balances::registerBalancesForms();
        for (const char* name : {win::FORM44, win::FRMSAB, win::FRMSDB})
            StandIn::provide(name);
        StandIn::ledgerRuns().clear();
        workingState().replaceBranchConn(db::Database::openExisting(BranchDb::path(), QStringLiteral("tubrek")));
        workingState().BranchCode = 12;
        workingState().SegCode = QStringLiteral("CM");
    }
    void tearDown()
    {
        forms::resetForTests();
        workingState().closeBranchConn();
        seam.reset();
        branch.reset();
        home.reset();
    }

    // Whether a window called name (the shared one or another instance) is shown.
    static bool shown(const char* name)
    {
        for (forms::Form* f : forms::Form::allForms())
            if (f->name() == QLatin1String(name) && f->isLoaded() && f->isVisible())
                return true;
        return false;
    }
    static bool loaded(const char* name)
    {
        for (forms::Form* f : forms::Form::allForms())
            if (f->name() == QLatin1String(name) && f->isLoaded())
                return true;
        return false;
    }

    std::unique_ptr<WindowHome> home;
    std::unique_ptr<BranchDb> branch;
    std::unique_ptr<forms::MsgBoxSeam> seam;
};

} // namespace vantora::test
