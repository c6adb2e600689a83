// From the segment menu to a printed ledger with keys only, on a generated branch built by the
// real accounts build: NSE, INDIVIDUAL ACCOUNT, the busy account and Enter write its ledger;
// the report viewer shows it and prints it through a stub print command.
#include "ExpectedFile.h"
#include "PlainMdiHost.h"
#include "StubPrint.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "accountsdb/AccountsBuilder.h"
#include "app/windows/BalanceReportMenu.h"
#include "app/windows/SegmentMenu.h"
#include "branch/WorkingState.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "program/ProgramWindows.h"
#include "reports/list/ReportList.h"
#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/ReportViewerWindow.h"
#include "samplegen/SampleBranch.h"

#include <QSettings>
#include <QTest>

#include <memory>

using namespace vantora;

class LedgerRoadTest : public QObject {
    Q_OBJECT

private slots:
    void aBusyAccountsLedgerIsWrittenViewedAndPrintedWithKeys()
    {
        test::PlainMdiHost mdi(QSize(1000, 800));
        test::WindowHome home;
        forms::MsgBoxSeam boxes;
        test::StubPrint printer;
        registerProgram();
        mdi.install();
        forms::registerFactory(QLatin1String(win::FRMLEDGRID), {}); // the road without the grid's window

        // A branch of 2,000 lines with a busy account, built by the accounts build.
        samplegen::SampleOptions o;
        o.clients = 30;
        o.lines = 2000;
        o.busyLines = 400;
        const samplegen::SampleSummary generated = samplegen::writeSampleFiles(o, home.data().toStdString());
        const QString busy = QString::fromStdString(generated.busyAccount);
        accountsdb::BuildOptions b;
        b.dataDir = home.data();
        b.branch = QStringLiteral("012");
        b.key = AppSettings::load().dbPassword;
        b.today = QDate(2025, 3, 31);
        QVERIFY(accountsdb::buildAccountsDatabase(b).ok);
        home.write(QStringLiteral("Param.txt"), test::paramFileBytes("demo", "vantora1", "127.0.0.1", "012", "BR012", "ANDHERI WEST"));
        QSettings(AppSettings::path(), QSettings::IniFormat).setValue("commands/print", printer.command());

        // The segment menu opens the branch database; NSE, then INDIVIDUAL ACCOUNT.
        auto& segments = forms::form<app::SegmentMenu>();
        QVERIFY(test::showForm(segments));
        QVERIFY(workingState().BranchConn.isOpen());
        boxes.clear(); // the menu's version notice
        test::key(Qt::Key_N, Qt::AltModifier);
        auto& menu = forms::form<app::BalanceReportMenu>();
        QVERIFY(menu.isVisible());
        QVERIFY(test::activate(menu.root()));
        test::key(Qt::Key_I, Qt::AltModifier);
        auto& ledger = forms::form<reports::LedgerRequestWindow>();
        QVERIFY(ledger.isVisible());
        QCOMPARE(test::focusedName(), QStringLiteral("Text1"));
        test::type(busy);
        test::key(Qt::Key_Return);
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));

        const QString file = home.path(QStringLiteral("CMLEDGER.TXT"));
        const QByteArray written = test::fileBytes(file);
        QVERIFY(written.startsWith("\r\n\r\n                VANTORA STOCKS PVT LTD. - CAPITAL MARKET - NSE\r\n"));
        QVERIFY(written.endsWith(" END OF REPORT -- " + busy.toLatin1() + "\r\n\x0c\r\n"));
        QVERIFY(written.count("CONTINUE") > 5);

        // Viewed and printed as the grid's PRINT FILE VIEW hands it on.
        QString error;
        QVERIFY(reports::recordReport(ledger.FILEPATH->text(), &error));
        forms::showWindow(win::frmReportViewer);
        auto& viewer = forms::form<reports::ReportViewerWindow>();
        QVERIFY(test::activate(viewer.root()));
        QCOMPARE(viewer.caption(), "Report Viewer/Print (" + file + ")");
        QVERIFY(viewer.wb1->toPlainText().contains(QStringLiteral("END OF REPORT -- ") + busy));
        QVERIFY(test::focus(viewer.List2()));
        test::key(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(printer.printedBytes(), written, 10000);
        QCOMPARE(printer.arguments(), (QStringList{"-o", "raw", file}));
        QCOMPARE(boxes.texts(), QStringList());
        workingState().closeBranchConn();
    }
};

QTEST_MAIN(LedgerRoadTest)
#include "ledger_road_qtest.moc"
