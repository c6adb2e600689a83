// The road of a ledger on a generated branch, with keys only: the segment menu, NSE, INDIVIDUAL
// ACCOUNT, an account typed into the ledger window and Enter, then in the ledger grid Enter on a
// bill row (the bill view) and on another row (the voucher view); the bill's exports by keys.
#include "WindowHome.h"
#include "WindowTest.h"

#include "accountsdb/AccountsBuilder.h"
#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "app/windows/Program.h"
#include "app/windows/SegmentMenu.h"
#include "branch/WorkingState.h"
#include "platform/Home.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "program/ProgramWindows.h"
#include "reports/grid/LedgerGrid.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/LedgerGridWindow.h"
#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/VoucherWindow.h"
#include "samplegen/SampleBranch.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <filesystem>

using namespace vantora;
using namespace vantora::reports;

namespace {

// A client account of the NSE cash segment with bills and other vouchers, the busiest first.
QString accountWithBillsAndVouchers()
{
    auto db = db::Database::openExisting(Home::dataFile(QStringLiteral("VANT012.mdb")), QStringLiteral("tubrek"));
    auto q = db.prepare("SELECT t.ACNO FROM TRANFAS t WHERE t.SEGCODE = 'CM' AND t.REFACNO = 'BILL' AND EXISTS "
                        "(SELECT 1 FROM TRANFAS u WHERE u.ACNO = t.ACNO AND u.SEGCODE = 'CM' AND u.REFACNO <> 'BILL') "
                        "GROUP BY t.ACNO ORDER BY COUNT(*) DESC, t.ACNO LIMIT 1");
    return q.step() ? q.getText(0) : QString();
}

// Up in the grid until the current row is a line whose counter account is (or is not) "BILL".
bool upTo(LedgerGridWindow& grid, bool bill)
{
    for (int i = 0; i < 500; ++i) {
        const LedgerLine* line = grid.ledger().lineAt(grid.MSFlexGrid1->row());
        if (line && (line->counter == QLatin1String("BILL")) == bill)
            return true;
        test::key(Qt::Key_Up);
    }
    return false;
}

class GeneratedLedgerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WindowHome> home;
    std::unique_ptr<forms::MsgBoxSeam> seam;

private slots:
    void init()
    {
        // Each test starts the program's windows afresh (the reset at its end forgets the host).
        registerProgram();
        app::setProgramEndHandler([] {});
        home = std::make_unique<test::WindowHome>();
        seam = std::make_unique<forms::MsgBoxSeam>();
        // A run after the first: this version is recorded, so Param.txt stays.
        QString error;
        QVERIFY2(VersionRecord::write(runningVersion(), QDate(2025, 1, 1), &error), qPrintable(error));
        home->write(QStringLiteral("Param.txt"),
                    test::paramFileBytes(QStringLiteral("ravi"), QStringLiteral("Secret1"), QStringLiteral("ftp.example.in"),
                                         QStringLiteral("012"), QStringLiteral("F012"), QStringLiteral("ANDHERI WEST")));
        samplegen::SampleOptions o;
        o.clients = 20;
        o.lines = 1500;
        o.seed = 9;
        samplegen::writeSampleFiles(o, std::filesystem::path(QFile::encodeName(Home::data()).toStdString()));
        accountsdb::BuildOptions b = accountsdb::homeBuildOptions(QStringLiteral("012"));
        const BuildResult built = accountsdb::buildAccountsDatabase(b);
        QVERIFY2(built.ok, qPrintable(built.message));
        workingState().closeBranchConn();
        workingState().SegCode.clear();
    }
    void cleanup()
    {
        forms::resetForTests();
        workingState().closeBranchConn();
        seam.reset();
        home.reset();
    }

    // The segment menu, NSE, INDIVIDUAL ACCOUNT, the account typed and Enter: the ledger grid.
    LedgerGridWindow* ledgerByKeys(const QString& account)
    {
        auto& menu = forms::form<app::SegmentMenu>();
        if (!test::showForm(menu))
            return nullptr;
        test::key(Qt::Key_N, Qt::AltModifier);         // NSE
        test::key(Qt::Key_I, Qt::AltModifier);         // INDIVIDUAL ACCOUNT
        auto& request = forms::form<LedgerRequestWindow>();
        if (!request.isVisible() || test::focusedName() != QLatin1String("Text1"))
            return nullptr;
        test::type(account);
        test::key(Qt::Key_Return);
        auto& grid = forms::form<LedgerGridWindow>();
        return grid.isVisible() && !request.isVisible() ? &grid : nullptr;
    }

    void keysReachTheGridABillAndAVoucher()
    {
        const QString account = accountWithBillsAndVouchers();
        QVERIFY(!account.isEmpty());

        LedgerGridWindow* ledger = ledgerByKeys(account);
        QVERIFY2(ledger, qPrintable(seam->texts().join(" / ")));
        auto& grid = *ledger;
        QCOMPARE(test::focused(), grid.MSFlexGrid1.get());
        QVERIFY(grid.ledger().lineCount() > 0);
        QCOMPARE(grid.MSFlexGrid1->row(), grid.MSFlexGrid1->rows() - 1);

        QVERIFY(upTo(grid, true));
        const int billRow = grid.MSFlexGrid1->row();
        test::key(Qt::Key_Return);
        auto& bill = forms::form<BillWindow>();
        QVERIFY(bill.isVisible());
        QCOMPARE(bill.txtClient->text(), account);
        QVERIFY(!bill.txtSettlno->text().isEmpty());
        QVERIFY(!bill.bill().trades.empty());
        QVERIFY(bill.bill().charges.has_value());
        QVERIFY(!bill.lblduers->text().isEmpty());
        QCOMPARE(test::focused(), bill.msflexView.get());
        const int stt = bill.msflexView->row();
        QVERIFY(!bill.msflexView->isRowHidden(stt));
        test::key(Qt::Key_Return); // the trades of the security above its tax line
        QVERIFY(bill.msflexView->row() < stt);
        test::key(Qt::Key_Backspace);
        QVERIFY(!bill.isLoaded());

        QCOMPARE(test::focused(), grid.MSFlexGrid1.get());
        QCOMPARE(grid.MSFlexGrid1->row(), billRow);
        QVERIFY(upTo(grid, false));
        const QString docno = grid.ledger().voucherNumber(grid.MSFlexGrid1->row());
        test::key(Qt::Key_Return);
        auto& voucher = forms::form<VoucherWindow>();
        QVERIFY(voucher.isVisible());
        QVERIFY(voucher.MSF1->rows() >= 2);
        QCOMPARE(voucher.MSF1->text(0, 1), docno);
        test::key(Qt::Key_Escape);
        QVERIFY(!voucher.isLoaded());
        QCOMPARE(test::focused(), grid.MSFlexGrid1.get());
        test::key(Qt::Key_Escape);
        QVERIFY(!grid.isLoaded());
        QCOMPARE(seam->texts(), QStringList());
    }

    // The demo's walk to the bill's exports: in the bill Tab, Tab to the query field (the bill's
    // trade query), Tab to the options, Down for Html or Down, Down for a file, Alt+V; Alt+Y
    // back to the trades for the next.
    void keysReachTheBillsExports()
    {
        LedgerGridWindow* ledger = ledgerByKeys(accountWithBillsAndVouchers());
        QVERIFY2(ledger, qPrintable(seam->texts().join(" / ")));
        QVERIFY(upTo(*ledger, true));
        test::key(Qt::Key_Return);
        auto& bill = forms::form<BillWindow>();
        QVERIFY(bill.isVisible());
        const auto toOptions = [&] {
            test::key(Qt::Key_Y, Qt::AltModifier); // the trades
            if (test::focused() != bill.msflexView.get())
                return false;
            test::key(Qt::Key_Tab);
            test::key(Qt::Key_Tab);
            const bool field = test::focused() == bill.Text1.get();
            test::key(Qt::Key_Tab);
            return field;
        };
        QVERIFY(toOptions());
        test::key(Qt::Key_Down);
        test::key(Qt::Key_V, Qt::AltModifier);
        const QString html = Home::file(QStringLiteral("OpenQuery1.html"));
        QCOMPARE(seam->texts(), QStringList{" Check your File in " + QDir::toNativeSeparators(html)});
        QCOMPARE(QFile(html).size() > 100, true);

        seam->clear();
        QVERIFY(toOptions());
        test::key(Qt::Key_Down);
        test::key(Qt::Key_V, Qt::AltModifier); // the name offered
        QCOMPARE(seam->inputs().size(), 1);
        QVERIFY(seam->texts().isEmpty());
        auto* viewer = forms::loadedWindow(win::frmReportViewer);
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(QFile(Home::file(QStringLiteral("OpenQuery1.Txt"))).size() > 100);
    }
};

} // namespace

QTEST_MAIN(GeneratedLedgerTest)
#include "generated_ledger_qtest.moc"
