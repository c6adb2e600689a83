#pragma once
// What the report window tests share: their own home and settings, the message-box seam, an
// MDI host, the start-up and report windows registered, and a hand-made branch database as the
// working state's shared connection.
#include "LedgerCase.h"
#include "PlainMdiHost.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "app/windows/AppForms.h"
#include "app/windows/BalanceReportMenu.h"
#include "branch/WorkingState.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowNames.h"
#include "reports/windows/LedgerView.h"
#include "reports/windows/ReportsForms.h"

#include <QList>
#include <QSettings>

#include <memory>

namespace vantora::test {

// Stands in for the ledger grid: records the requests it is handed.
class GridProbe : public forms::Form, public reports::LedgerView {
public:
    static constexpr const char* kName = win::FRMLEDGRID;
    GridProbe() : Form(QString::fromLatin1(kName)) { setMdiChild(true); }
    void showLedger(const reports::LedgerRequest& request) override
    {
        shown << request;
        show();
    }
    QList<reports::LedgerRequest> shown;
};

class ReportsWindows {
public:
    explicit ReportsWindows(QSize hostSize = QSize(1000, 800)) : mdi_(hostSize)
    {
        home = std::make_unique<WindowHome>();
        seam = std::make_unique<forms::MsgBoxSeam>();
        app::registerAppForms();
        reports::registerReportsForms();
        // No ledger grid unless a test puts its probe there.
        forms::registerFactory(QLatin1String(win::FRMLEDGRID), {});
        mdi_.install();
        workingState().closeBranchConn();
        workingState().SegCode = QStringLiteral("CM");
    }
    ~ReportsWindows()
    {
        workingState().closeBranchConn();
        seam.reset();
        home.reset();
    }

    // The case's database as the shared connection, in the segment given.
    void openCase(const QString& name, const QString& segCode)
    {
        const LedgerCase c{name};
        workingState().replaceBranchConn(c.makeDatabase(home->data() + QStringLiteral("/VANT012.mdb")));
        workingState().SegCode = segCode;
    }
    // An empty database with the reports' tables.
    void openEmpty(const QString& segCode)
    {
        workingState().replaceBranchConn(makeReportsDatabase(home->data() + QStringLiteral("/VANT012.mdb")));
        workingState().SegCode = segCode;
    }
    void setLedgerFlag(int flag) { forms::form<app::BalanceReportMenu>().LedgerFlag = static_cast<int16_t>(flag); }
    // A value of Settings.ini (the file is written with its defaults first).
    void setSetting(const QString& key, const QString& value)
    {
        (void)AppSettings::load();
        QSettings ini(AppSettings::path(), QSettings::IniFormat);
        ini.setValue(key, value);
    }
    QStringList boxes() const { return seam->texts(); }

    std::unique_ptr<WindowHome> home;
    std::unique_ptr<forms::MsgBoxSeam> seam;

private:
    PlainMdiHost mdi_;
};

} // namespace vantora::test
