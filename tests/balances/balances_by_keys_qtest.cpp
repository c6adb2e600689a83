// Every balance window reached from the segment menu by keys alone, as branch staff (and the
// demo) reach them: through the real menus behind the login, on a small branch database.
#include "../app/AppWindowFixture.h"
#include "BalancesWindowFixture.h"
#include "ExpectedFile.h"

#include "app/windows/SegmentMenu.h"
#include "platform/Home.h"
#include "reports/list/ReportList.h"

#include <QTest>

using namespace vantora;
using test::Acct;
using test::Line;
using test::StandIn;

class BalancesByKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        fx.setUp();
        // Every later step depends on the log-in, so the test stops here if it fails.
        QVERIFY(fx.logIn());
        balances::registerBalancesForms();
        StandIn::provide(win::FORM44);
        // false puts the database in the app fixture's home, at the path that the shared
        // connection opens.
        branch = std::make_unique<test::BranchDb>(false);
        branch->add(Acct{"A1", "DEBIT CLIENT", -100.0, "CM", 12});
        branch->add(Acct{"A2", "CREDIT CLIENT", 200.0, "CM", 12});
        // The date is computed from today's date minus one day, so it is always yesterday whenever
        // the test runs.
        branch->add(Line{QDate::currentDate().addDays(-1).toString(Qt::ISODate), "A1", "D", 100, "FO"});
        // Boxes from the log-in are dropped, so later checks see only what the keys cause.
        fx.seam->clear();
        QVERIFY(test::showForm(forms::form<app::SegmentMenu>()));
    }
    void cleanup()
    {
        fx.tearDown();
        // The shared connection is closed before the BranchDb that made its file is destroyed.
        workingState().closeBranchConn();
        branch.reset();
    }

    void eachWindowIsReachedWithKeys_data()
    {
        QTest::addColumn<QString>("keys"); // Alt+letter as "a:x", other keys by name
        QTest::addColumn<QStringList>("windows"); // shown after each key, "-" for no check
        // After a statement, Esc closes its viewer and the keyboard is back where it was.
        QTest::newRow("debit list and its statement")
            << "a:n a:d a:p a:o esc esc" << QStringList{"FRMSAB", "A4DB", "FRM4RORCO", "frmReportViewer", "A4DB", "FRMSAB"};
        // Without Esc presses, the credit run ends with the viewer still shown.
        QTest::newRow("credit list and its statement")
            << "a:n a:c a:p a:o" << QStringList{"FRMSAB", "A4CB", "FRM4RORCOC", "frmReportViewer"};
        QTest::newRow("non-zero list, RETURN") << "a:n a:w a:r" << QStringList{"FRMSAB", "A4WNB", "FRMSDB"};
        QTest::newRow("all accounts, Esc") << "a:n a:a esc" << QStringList{"FRMSAB", "ACNO", "FRMSAB"};
        QTest::newRow("combined statement")
            << "a:d a:o esc a:c" << QStringList{"FRMBAL", "frmReportViewer", "FRMBAL", "FRMSDB"};
        QTest::newRow("transactions of a day")
            << "a:t a:v 2 esc" << QStringList{"FRMA4TV", "FRMTRANV", "FRMTRANV", "FRMSDB"};
    }
    void eachWindowIsReachedWithKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, windows);
        const QStringList steps = keys.split(' ');
        QCOMPARE(steps.size(), windows.size());
        for (int i = 0; i < steps.size(); ++i) {
            const QString& k = steps[i];
            if (k == "esc")
                test::key(Qt::Key_Escape);
            else if (k.startsWith("a:"))
                test::key(Qt::Key(Qt::Key_A + (k.at(2).unicode() - 'a')), Qt::AltModifier);
            else
                test::key(Qt::Key(Qt::Key_0 + k.toInt()));
            // After every key, the named window must be shown, and a failure names the key and the
            // window.
            QVERIFY2(test::BalancesWindowFixture::shown(windows[i].toLatin1().constData()), qPrintable(k + " -> " + windows[i]));
        }
        // The whole walk must raise no message box.
        QCOMPARE(fx.boxes(), QList<Message>{});
    }

    // The combined statement's options by their keys, one run each, the viewer closed with Esc.
    void theCombinedStatementIsHeadedForEachOption()
    {
        test::key(Qt::Key_D, Qt::AltModifier);
        // The combined statement is written as ADBS.TXT under drives/C in the home.
        const QString file = Home::root() + QStringLiteral("/drives/C/ADBS.TXT");
        const std::pair<Qt::Key, QByteArray> runs[] = {
            {Qt::Key_B, "VANTORA STOCKS PVT LTD. - BSE"},
            {Qt::Key_F, "VANTORA STOCKS PVT. LTD. - FUTURE AND OPTIONS"},
            {Qt::Key_N, "VANTORA STOCKS PVT LTD. - NSE"},
        };
        for (const auto& [key, company] : runs) {
            test::key(key, Qt::AltModifier);
            test::key(Qt::Key_O, Qt::AltModifier);
            QVERIFY(test::BalancesWindowFixture::shown(win::frmReportViewer));
            // The company line must stand alone between CRLFs, after 20 spaces.
            QVERIFY2(test::fileBytes(file).contains("\r\n" + QByteArray(20, ' ') + company + "\r\n"), company.constData());
            test::key(Qt::Key_Escape);
            QVERIFY(test::BalancesWindowFixture::shown(win::FRMBAL));
        }
        // Three runs leave three entries in the report list.
        QCOMPARE(reports::readReportList().size(), 3);
        QCOMPARE(fx.boxes(), QList<Message>{});
    }

    void theStatementsAreRecorded()
    {
        test::key(Qt::Key_N, Qt::AltModifier);
        test::key(Qt::Key_D, Qt::AltModifier);
        test::key(Qt::Key_P, Qt::AltModifier);
        test::key(Qt::Key_O, Qt::AltModifier);
        // A single run of the debit statement leaves exactly this one entry in the report list.
        QCOMPARE(reports::readReportList(), QStringList{"C:\\CMDBS.TXT"});
    }

private:
    test::AppWindowFixture fx;
    std::unique_ptr<test::BranchDb> branch;
};

QTEST_MAIN(BalancesByKeysTest)
#include "balances_by_keys_qtest.moc"
