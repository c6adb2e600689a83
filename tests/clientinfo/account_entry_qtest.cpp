// The account-number entry: from the segment menu's ALL (or the balance-report menu's hidden
// ALL ACCOUNT) to the client screen and back, by keys.
#include "ClientWindowFixture.h"

#include "app/windows/BalanceReportMenu.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

using namespace vantora;
using test::ClientWindowFixture;

class AccountEntryTest : public QObject {
    Q_OBJECT

    ClientWindowFixture fx;

private slots:
    // Every test starts at the account entry with the focus in its field. The seam is cleared
    // afterwards, so nothing gathered while reaching the entry is counted by the test.
    void init()
    {
        fx.setUp();
        QVERIFY(fx.openAccountEntry());
        fx.seam->clear();
    }
    void cleanup() { fx.tearDown(); }

    // A100 still matches when typed in lower case. EnteredAcno keeps the typed case, while
    // FoundAcno and LACNO show the stored one, and the screen opens on its first tab with no
    // message box.
    void aKnownAccountOpensTheClientScreenAndReturnComesBack()
    {
        QCOMPARE(fx.entry().caption(), QStringLiteral("ENTER YOUR ACCOUNT NO."));
        fx.lookUp("a100");
        QVERIFY(fx.boxes().isEmpty());
        QVERIFY(!fx.entry().isVisible());
        QVERIFY(fx.screen().isVisible());
        QCOMPARE(fx.entry().EnteredAcno, QStringLiteral("a100")); // as typed: Enter came before the focus left
        QCOMPARE(fx.entry().AcnoName, QStringLiteral("asha rao"));
        QCOMPARE(fx.entry().FoundAcno, QStringLiteral("A100"));
        QCOMPARE(fx.screen().LACNO->text(), QStringLiteral("A100"));
        QCOMPARE(fx.screen().SSTab->currentIndex(), 0);
        QCOMPARE(workingState().SegCode, QStringLiteral("MCX"));

        // R acts as return: the client screen unloads, and the entry comes back with the account
        // still in the field and the focus on it.
        test::key(Qt::Key_R);
        QVERIFY(!fx.screen().isLoaded());
        QVERIFY(fx.entry().isVisible());
        QCOMPARE(fx.entry().TXTACNO->text().toUpper(), QStringLiteral("A100")); // kept
        QCOMPARE(test::focusedName(), QStringLiteral("TXTACNO"));
    }

    // Esc from the client screen empties the field. C300 then gives the new-client box yet still
    // opens the screen, on the client-master tab, with AcnoName and FoundAcno emptied rather than
    // left over from A100.
    void aClientOnlyInTheClientMasterIsANewClient()
    {
        fx.lookUp("A100");
        test::key(Qt::Key_Escape);
        QVERIFY(fx.entry().isVisible());
        QCOMPARE(fx.entry().TXTACNO->text(), QString()); // Esc empties the field
        fx.lookUp("C300");
        QCOMPARE(fx.boxes(), (QList<Message>{{"NEW CLIENT - NO ENTRIES IN FAS ", vbInformation, "CLIENT VERIFICATION"}}));
        QVERIFY(fx.screen().isVisible());
        QCOMPARE(fx.entry().AcnoName, QString()); // not the earlier client's
        QCOMPARE(fx.entry().FoundAcno, QString());
        QCOMPARE(fx.screen().SSTab->currentIndex(), 1); // the client master
    }

    void anUnknownAccountEmptiesTheField_data()
    {
        // Account numbers with an apostrophe or a quoted condition must match nothing, the same as
        // an unknown or empty one.
        QTest::addColumn<QString>("typed");
        QTest::newRow("unknown") << "Z999";
        QTest::newRow("apostrophe") << "A'B";
        QTest::newRow("quote trick") << "A100' OR '1'='1";
        QTest::newRow("empty") << "";
    }
    void anUnknownAccountEmptiesTheField()
    {
        // Any unmatched account gives the new-client box, empties the field with the focus back in
        // it, and loads no client screen.
        QFETCH(QString, typed);
        fx.lookUp(typed);
        QCOMPARE(fx.boxes(), (QList<Message>{{"NEW CLIENT - NO ENTRIES IN FAS ", vbInformation, "CLIENT VERIFICATION"}}));
        QVERIFY(fx.entry().isVisible());
        QCOMPARE(fx.entry().TXTACNO->text(), QString());
        QCOMPARE(test::focusedName(), QStringLiteral("TXTACNO"));
        QVERIFY(!fx.screen().isLoaded());
    }

    void theFieldTurnsUpperCaseWhenLeft()
    {
        // Only leaving the field by Tab turns it to upper case. Typing and Enter alone keep the
        // case, as the lower-case lookup shows.
        test::type("ab1");
        test::key(Qt::Key_Tab);
        QCOMPARE(fx.entry().TXTACNO->text(), QStringLiteral("AB1"));
    }

    // Leaving returns to the menu that opened the entry: the balance-report menu while its
    // AcnoFlag is 1 (then reset), else the segment menu.
    void leavingReturnsToTheMenuThatOpenedIt_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("flag");
        // Three ways out times two flag values make six rows.
        for (const char* way : {"Esc", "CANCEL", "close box"}) {
            QTest::addRow("%s, from the segment menu", way) << way << 0;
            QTest::addRow("%s, from the balance-report menu", way) << way << 1;
        }
    }
    void leavingReturnsToTheMenuThatOpenedIt()
    {
        QFETCH(QString, way);
        QFETCH(int, flag);
        auto& balanceMenu = forms::form<app::BalanceReportMenu>();
        auto& segmentMenu = forms::form<app::SegmentMenu>();
        // The flag is set just before leaving. Whichever menu comes back, the flag ends at 0.
        balanceMenu.AcnoFlag = static_cast<int16_t>(flag);
        if (way == "Esc")
            test::key(Qt::Key_Escape);
        else if (way == "CANCEL")
            test::click(fx.entry().Command1);
        else
            fx.entry().rootIfLoaded()->parentWidget()->close();
        QVERIFY(!fx.entry().isLoaded());
        QCOMPARE(balanceMenu.isVisible(), flag == 1);
        QCOMPARE(segmentMenu.isVisible(), flag == 0);
        QCOMPARE(balanceMenu.AcnoFlag, int16_t(0));
    }

    // A visit to the client screen and back does not reset AcnoFlag. Only leaving the entry itself
    // does, and then the balance-report menu shows.
    void theFlagStaysThroughVisitsToTheClientScreen()
    {
        auto& balanceMenu = forms::form<app::BalanceReportMenu>();
        balanceMenu.AcnoFlag = 1;
        fx.lookUp("A100");
        test::key(Qt::Key_Escape);
        QCOMPARE(balanceMenu.AcnoFlag, int16_t(1));
        test::click(fx.entry().Command1);
        QVERIFY(balanceMenu.isVisible());
        QCOMPARE(balanceMenu.AcnoFlag, int16_t(0));
    }

    void theProgramsEndShowsNoMenu()
    {
        // Unlike Esc, CANCEL or the close box, a forced unload brings back no menu.
        fx.entry().forceUnload(); // as at the program's end
        QVERIFY(!fx.entry().isLoaded());
        QVERIFY(!forms::form<app::SegmentMenu>().isVisible());
        QVERIFY(!forms::form<app::BalanceReportMenu>().isLoaded());
    }

    void theClientScreensCloseBoxActsAsReturn()
    {
        fx.lookUp("A100");
        // The screen's close box does what R does: the screen unloads, and the entry returns with
        // A100 kept and focused.
        fx.screen().rootIfLoaded()->parentWidget()->close();
        QVERIFY(!fx.screen().isLoaded());
        QVERIFY(fx.entry().isVisible());
        QCOMPARE(fx.entry().TXTACNO->text(), QStringLiteral("A100"));
        QCOMPARE(test::focusedName(), QStringLiteral("TXTACNO"));
    }
};

QTEST_MAIN(AccountEntryTest)
#include "account_entry_qtest.moc"
