// The main window and the menus behind the login: the main menu, the segment menu with its
// working state, the balance-report menu and the branch-code dialog.
#include "AppWindowFixture.h"

#include "app/core/MainCaption.h"
#include "app/core/Version.h"
#include "branch/WorkingState.h"
#include "app/windows/BranchCodeWindow.h"
#include "app/windows/BalanceReportMenu.h"
#include "app/windows/SegmentMenu.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainMenu.h"
#include "app/windows/LoginWindow.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace vantora;
using app::BalanceReportMenu;
using app::SegmentMenu;
using app::MainMenu;
using app::MainWindow;
using test::ProbeWindow;

namespace {

QStringList visibleButtons(QWidget* root)
{
    QStringList out;
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->isVisibleTo(root))
            out << b->objectName();
    out.sort();
    return out;
}

} // namespace

class MenusTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test function and before each data row, so every case starts
        // logged in with the main window active. A failed login or activation stops that case at
        // once.
        fx.setUp();
        QVERIFY(fx.logIn());
        QVERIFY(test::activate(mainWindow().root()));
        fx.seam->clear();
    }
    // cleanup tears the fixture down after each case, so no form, file or connection carries over
    // to the next row.
    void cleanup() { fx.tearDown(); }

    // --- The main window and the main menu ------------------------------------------------------

    void theMainMenuLivesInTheMainWindow()
    {
        // The load caption is the branch name, 35 spaces, the company name, 35 more spaces and
        // "[Version ". After the segment menu loads, the caption switches to the 30-space "VER
        // NO." form checked further down.
        QCOMPARE(mainWindow().caption(), mainWindowLoadCaption("NORTH", runningVersion()));
        QVERIFY(mainWindow().caption().startsWith("NORTH" + QString(35, ' ') + "VANTORA STOCKS PVT LTD" +
                                                  QString(35, ' ') + "[Version "));
        // Only one MDI subwindow exists after login: the main menu. A launcher opened later would
        // add a second.
        QCOMPARE(mainWindow().area()->subWindowList().size(), 1);
        QCOMPARE(mainWindow().ctl<QLabel>("Label1")->text(), QStringLiteral("VANTORA STOCKS PVT LTD"));
        QVERIFY(!mainWindow().ctl<QLabel>("Label2")->text().isEmpty());
        // With 15 twips to a pixel, 255 twips is 255 / 15 = 17 pixels.
        QCOMPARE(mainWindow().ctl<QWidget>("Picture1")->height(), 17); // 255 twips

        QCOMPARE(menu().caption(), QStringLiteral("WELCOME"));
        // Command1 (&RECEIPT) has a caption but is missing from the visible list, so the main menu
        // keeps it hidden.
        QCOMPARE(visibleButtons(menu().root()), (QStringList{"cmdDownload", "cmdExit", "cmdFAS"}));
        QCOMPARE(menu().cmdDownload()->text(), QStringLiteral("&HOLDING"));
        QCOMPARE(menu().cmdFAS()->text(), QStringLiteral("&FAS"));
        QCOMPARE(menu().Command1()->text(), QStringLiteral("&RECEIPT"));
        QCOMPARE(menu().cmdExit()->text(), QStringLiteral("E&XIT"));
        // Until a segment menu has loaded, the working state has no open branch connection and a
        // branch code of 0.
        QVERIFY(!workingState().BranchConn.isOpen());
        QCOMPARE(workingState().BranchCode, 0);
    }

    // Alt+R matches the mnemonic of the hidden &RECEIPT button. Even with frmRecDownload provided,
    // no window of that name is made and the menu stays up.
    void altROpensNothing()
    {
        ProbeWindow::provide("frmRecDownload");
        QVERIFY(test::focus(menu().cmdDownload()));
        test::key(Qt::Key_R, Qt::AltModifier);
        QCOMPARE(ProbeWindow::made().value("frmRecDownload"), 0);
        QVERIFY(menu().isVisible());
    }

    void aLauncherOpensOnceHoweverOftenItIsAskedFor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("launcher");
        QTest::newRow("HOLDING") << "cmdDownload" << "frmHoldingDownload";
        QTest::newRow("FAS") << "cmdFAS" << "frmDownloadFAS";
    }
    // ProbeWindow::made() counts creations per name. Two clicks after provide() must make exactly
    // one launcher, so a second request reuses the open one. fx.ends staying 0 means the program
    // did not end.
    void aLauncherOpensOnceHoweverOftenItIsAskedFor()
    {
        QFETCH(QString, button);
        QFETCH(QString, launcher);
        auto* b = menu().root()->findChild<QPushButton*>(button);
        // Not there yet: the button does nothing.
        test::click(b);
        QVERIFY(menu().isVisible());
        QCOMPARE(mainWindow().area()->subWindowList().size(), 1);

        // provide() takes a const char*, so the QString from the data row is converted to Latin-1
        // bytes first.
        ProbeWindow::provide(launcher.toLatin1().constData());
        test::click(b);
        test::click(b);
        QCOMPARE(ProbeWindow::made().value(launcher), 1);
        forms::Form* shown = forms::formByName(launcher);
        QVERIFY(shown && shown->isVisible());
        QVERIFY(menu().isVisible()); // stays behind the launcher
        QCOMPARE(fx.ends, 0);
    }

    void closingTheMainMenuEndsTheProgram_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("EXIT") << "exit";
        QTest::newRow("close box") << "close";
        QTest::newRow("main window's close box") << "main";
    }
    // Each of the four ways to close must end the program exactly once and leave no form loaded.
    // That includes the launcher opened in front of the menu, which has to be unloaded with it.
    void closingTheMainMenuEndsTheProgram()
    {
        QFETCH(QString, way);
        ProbeWindow::provide("frmHoldingDownload");
        test::click(menu().cmdDownload()); // a launcher is open in front of it
        // Focus goes to a main-menu button so that Esc reaches the menu and not the launcher in
        // front of it.
        QVERIFY(test::focus(menu().cmdFAS()));
        if (way == "esc")
            test::key(Qt::Key_Escape);
        else if (way == "exit")
            test::click(menu().cmdExit());
        else if (way == "close")
            menu().root()->parentWidget()->close(); // the subwindow's close box
        else
            mainWindow().root()->close();
        QCOMPARE(fx.ends, 1);
        QVERIFY(!forms::Form::anyLoaded());
    }

    // --- The segment menu -------------------------------------------------------------------

    void theSegmentMenuOpensTheBranchDatabase()
    {
        // The fixture's parameters carry branch code "012", so the database is VANT012.mdb.
        // Loading the menu parses that code into BranchCode 12.
        fx.makeBranchDatabase("VANT012.mdb");
        QVERIFY(test::showForm(segments()));
        QVERIFY(segments().isVisible());
        // An empty box list means the load raised no message.
        QCOMPARE(fx.boxes(), QList<Message>{});
        QCOMPARE(segments().caption(), QStringLiteral("VANTORA STOCKS PVT LTD"));
        QCOMPARE(workingState().BranchCode, 12);
        QVERIFY(workingState().BranchConn.isOpen());
        QCOMPARE(mainWindow().caption(), "NORTH" + QString(35, ' ') + "VANTORA STOCKS PVT LTD" + QString(30, ' ') +
                                             "VER NO. " + runningVersion().fileVersionText());

        // captions[i] is the caption expected on order[i]. The loop walks the Tab order from
        // CMDNSE and checks the focused button's name and caption at each step.
        const QStringList captions{"&NSE", "NSE &FO", "&BSE", "BS&E FO", "N&CDEX", "&MCX", "&ALL",
                                   "&DEBIT BALANCE ALL", "&TRANSACTION VIEW", "E&XIT"};
        const QStringList order{"CMDNSE", "CMDFO", "CMDBSE", "CMDBFO", "CMDNCDEX", "cmdMcx",
                                "CMDALL", "CMDDBAL", "Command1", "cmdExit"};
        QVERIFY(test::focus(segments().button("CMDNSE")));
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(test::focusedName(), order[i]);
            QCOMPARE(segments().button(order[i].toLatin1().constData())->text(), captions[i]);
            test::key(Qt::Key_Tab);
        }
    }

    // Each row breaks the load a different way. In row 1 no database file exists. In row 2 the
    // file under DATA holds plain text. In row 3 Param.txt has only two lines. In row 4 the branch
    // code "01x" is not all digits.
    void aSegmentMenuThatCannotOpenItsDatabaseSaysSoAndStaysShut_data()
    {
        QTest::addColumn<QByteArray>("param");
        QTest::addColumn<bool>("database");
        QTest::newRow("no database") << test::paramFileBytes("ravi", "Secret1", "s", "012", "F", "NORTH") << false;
        QTest::newRow("not a database") << test::paramFileBytes("ravi", "Secret1", "s", "012", "F", "NORTH") << true;
        QTest::newRow("short Param.txt") << QByteArray("USERNAME ravi\r\nPASSWORD  Secret1\r\n") << false;
        QTest::newRow("bad branch code") << test::paramFileBytes("ravi", "Secret1", "s", "01x", "F", "NORTH") << false;
    }
    void aSegmentMenuThatCannotOpenItsDatabaseSaysSoAndStaysShut()
    {
        QFETCH(QByteArray, param);
        QFETCH(bool, database);
        fx.home->write("Param.txt", param);
        if (database)
            fx.home->write("DATA/VANT012.MDB", "this is no database at all, only text");
        const QString caption = mainWindow().caption();

        // Plain show() is used because the load is expected to fail.
        segments().show();

        const QList<Message> shown = fx.boxes();
        // Exactly one box, with style 16 (vbCritical), and the segment menu left unloaded. The
        // connection stays shut and the caption stays unchanged, so a failed load leaves no
        // partial state behind.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].style, 16);
        QVERIFY(!segments().isLoaded());
        QVERIFY(!workingState().BranchConn.isOpen());
        QCOMPARE(mainWindow().caption(), caption);
        QVERIFY(menu().isVisible());
        QCOMPARE(fx.ends, 0);
    }

    void aSegmentButtonChoosesTheSegmentAndOpensTheBalanceMenu_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::newRow("NSE") << "CMDNSE" << "CM" << "NSE - VANTORA ";
        QTest::newRow("BSE") << "CMDBSE" << "BM" << "BSE - VANTORA ";
        QTest::newRow("NSE FO") << "CMDFO" << "FO" << "NSEFO - VANTORA ";
        QTest::newRow("BSE FO") << "CMDBFO" << "BF" << "BSEFO - VANTORA ";
        QTest::newRow("NCDEX") << "CMDNCDEX" << "FOC" << "NCDEX - VANTORA ";
        QTest::newRow("MCX") << "cmdMcx" << "MCX" << "MCX - VANTORA ";
    }
    // Each segment button stores its segment code and hides the segment menu, which stays loaded.
    // It then shows the balance menu with a caption naming the segment. NCDEX maps to "FOC", not
    // "NCDEX".
    void aSegmentButtonChoosesTheSegmentAndOpensTheBalanceMenu()
    {
        QFETCH(QString, button);
        QFETCH(QString, code);
        QFETCH(QString, caption);
        openSegments();
        // The raw handle is kept so the check after EXIT can prove the same connection is still in
        // use.
        sqlite3* connection = workingState().BranchConn.handle();

        test::click(segments().button(button.toLatin1().constData()));
        QCOMPARE(workingState().SegCode, code);
        QVERIFY(segments().isLoaded());
        QVERIFY(!segments().isVisible());
        QVERIFY(balances().isVisible());
        QCOMPARE(balances().caption(), caption);

        // EXIT goes back to the same menu, which does not open the database again.
        QVERIFY(test::focus(balances().button("Command3")));
        // Space on the focused button presses it like a click.
        test::key(Qt::Key_Space);
        QVERIFY(!balances().isLoaded());
        QVERIFY(segments().isVisible());
        QCOMPARE(workingState().BranchConn.handle(), connection);
    }

    void escOnAnySegmentMenuButtonClosesIt_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* b : {"CMDNSE", "CMDFO", "CMDBSE", "CMDBFO", "CMDNCDEX", "cmdMcx", "CMDALL", "CMDDBAL",
                              "Command1", "cmdExit"})
            QTest::newRow(b) << b;
    }
    // Esc from any of the ten buttons unloads the segment menu and returns to the main menu. It
    // does not close the branch connection or end the program.
    void escOnAnySegmentMenuButtonClosesIt()
    {
        QFETCH(QString, button);
        openSegments();
        QVERIFY(test::focus(segments().button(button.toLatin1().constData())));
        test::key(Qt::Key_Escape);
        QVERIFY(!segments().isLoaded());
        QVERIFY(menu().isVisible());
        QVERIFY(workingState().BranchConn.isOpen()); // the working state stays as the load left it
        QCOMPARE(fx.ends, 0);
    }

    void theWholeBranchButtonsLeaveTheMenuAloneUntilTheirWindowsExist_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("unloads"); // else hides
        QTest::newRow("ALL") << "CMDALL" << "FRMACNO" << false;
        QTest::newRow("DEBIT BALANCE ALL") << "CMDDBAL" << "FRMBAL" << true;
        QTest::newRow("TRANSACTION VIEW") << "Command1" << "FRMA4TV" << true;
    }
    // The first click, before the target window can be made, leaves the segment menu visible. Once
    // the window is provided, ALL only hides the segment menu. DEBIT BALANCE ALL and TRANSACTION
    // VIEW unload it.
    void theWholeBranchButtonsLeaveTheMenuAloneUntilTheirWindowsExist()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(bool, unloads);
        openSegments();
        QPushButton* b = segments().button(button.toLatin1().constData());
        test::click(b);
        QVERIFY(segments().isVisible());

        ProbeWindow::provide(window.toLatin1().constData());
        test::click(b);
        QVERIFY(forms::formByName(window)->isVisible());
        QCOMPARE(segments().isLoaded(), !unloads);
        QVERIFY(!segments().isVisible());
    }

    // Exit unloads the segment menu, so the next show() reads Param.txt again. With code 013 and
    // branch SOUTH written in between, BranchCode becomes 13 and the caption starts with SOUTH.
    void exitReturnsToTheMainMenuAndTheNextOpeningLoadsAgain()
    {
        openSegments();
        test::click(segments().button("cmdExit"));
        QVERIFY(!segments().isLoaded());
        QVERIFY(menu().isVisible());
        fx.writeParams("ravi", "Secret1", "013", "SOUTH");
        fx.makeBranchDatabase("VANT013.mdb");
        segments().show();
        QCOMPARE(workingState().BranchCode, 13);
        QVERIFY(mainWindow().caption().startsWith("SOUTH "));
    }

    // Closing the main window must close the connection the segment menu opened, and end the
    // program once.
    void closingTheMainWindowClosesTheSharedConnection()
    {
        openSegments();
        QVERIFY(workingState().BranchConn.isOpen());
        mainWindow().root()->close();
        QVERIFY(!workingState().BranchConn.isOpen());
        QCOMPARE(fx.ends, 1);
    }

    // --- The balance-report menu ------------------------------------------------------------

    void theBalanceMenuShowsSixButtonsAndHidesTheSecondAllAccount()
    {
        // NCDEX is chosen only to check one segment's caption; the button layout is expected to be
        // the same for every segment.
        openBalances("CMDNCDEX");
        QCOMPARE(balances().caption(), QStringLiteral("NCDEX - VANTORA "));
        QCOMPARE(visibleButtons(balances().root()),
                 (QStringList{"CMDAA", "CMDCB", "CMDDB", "CMDIA", "CMDWNB", "Command3"}));
        const QStringList order{"CMDWNB", "CMDCB", "CMDDB", "CMDAA", "CMDIA", "Command3"};
        const QStringList captions{"&WITHOUT NILL BALANCE", "&CR BALANCE ONLY", "&DR BALANCE ONLY",
                                   "&ALL ACCOUNT", "&INDIVIDUAL ACCOUNT", "E&XIT"};
        QVERIFY(test::focus(balances().button("CMDWNB")));
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(test::focusedName(), order[i]);
            QCOMPARE(balances().button(order[i].toLatin1().constData())->text(), captions[i]);
            test::key(Qt::Key_Tab);
        }
        // Command6 carries the same "&ALL ACCOUNT" caption as CMDAA but is absent from the visible
        // list, so it is the hidden second all-account button.
        QCOMPARE(balances().button("Command6")->text(), QStringLiteral("&ALL ACCOUNT"));
        QCOMPARE(balances().AcnoFlag, 0);
        QCOMPARE(balances().LedgerFlag, 0);
    }

    void theListButtonsOpenTheirListsOnceTheyExist_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::newRow("WITHOUT NILL BALANCE") << "CMDWNB" << "A4WNB";
        QTest::newRow("CR BALANCE ONLY") << "CMDCB" << "A4CB";
        QTest::newRow("DR BALANCE ONLY") << "CMDDB" << "A4DB";
        QTest::newRow("ALL ACCOUNT") << "CMDAA" << "ACNO";
    }
    // Before its list window exists, a list button leaves the balance menu visible. Afterwards the
    // menu is unloaded and the list is shown, with AcnoFlag still 0.
    void theListButtonsOpenTheirListsOnceTheyExist()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        openBalances("CMDNSE");
        QPushButton* b = balances().button(button.toLatin1().constData());
        test::click(b);
        QVERIFY(balances().isVisible());

        ProbeWindow::provide(list.toLatin1().constData());
        test::click(b);
        QVERIFY(!balances().isLoaded());
        QVERIFY(forms::formByName(list)->isVisible());
        QCOMPARE(balances().AcnoFlag, 0);
    }

    // CMDAA and the hidden Command6 share the Alt+A mnemonic. Only the visible CMDAA must react,
    // so ACNO opens and FRMACNO is never made.
    void altAGoesToTheVisibleAllAccount()
    {
        openBalances("CMDBSE");
        ProbeWindow::provide("ACNO");
        ProbeWindow::provide("FRMACNO");
        QVERIFY(test::focus(balances().button("CMDWNB")));
        test::key(Qt::Key_A, Qt::AltModifier);
        QVERIFY(forms::formByName("ACNO")->isVisible());
        QCOMPARE(ProbeWindow::made().value("FRMACNO"), 0);
        QCOMPARE(balances().AcnoFlag, 0);
    }

    // CMDIA sets LedgerFlag to 1 only once FORM44 can be made. Unlike the list buttons, it keeps
    // the balance menu loaded.
    void individualAccountSetsTheLedgerFlagAndStaysOpen()
    {
        openBalances("CMDFO");
        test::click(balances().button("CMDIA"));
        QCOMPARE(balances().LedgerFlag, 0); // no ledger form yet: nothing happens
        QVERIFY(balances().isVisible());

        ProbeWindow::provide("FORM44");
        test::click(balances().button("CMDIA"));
        QCOMPARE(balances().LedgerFlag, 1);
        QVERIFY(forms::formByName("FORM44")->isVisible());
        QVERIFY(balances().isLoaded());

        // The flag belongs to the menu's one instance: it outlives an unload.
        balances().unload();
        balances().show();
        QCOMPARE(balances().LedgerFlag, 1);
    }

    void escOnAnyBalanceMenuButtonGoesBackToTheSegmentMenu_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* b : {"CMDWNB", "CMDCB", "CMDDB", "CMDAA", "CMDIA", "Command3"})
            QTest::newRow(b) << b;
    }
    // Esc from any balance button unloads that menu and shows the segment menu again. SegCode
    // keeps the segment chosen to get there.
    void escOnAnyBalanceMenuButtonGoesBackToTheSegmentMenu()
    {
        QFETCH(QString, button);
        openBalances("cmdMcx");
        QVERIFY(test::focus(balances().button(button.toLatin1().constData())));
        test::key(Qt::Key_Escape);
        QVERIFY(!balances().isLoaded());
        QVERIFY(segments().isVisible());
        QCOMPARE(workingState().SegCode, QStringLiteral("MCX"));
    }

    // --- The branch-code dialog ---------------------------------------------------------------

    void theBranchCodeDialogOpensThatBranch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("padded");
        QTest::addColumn<bool>("opens");
        QTest::newRow("one digit, no database") << "7" << "007" << false;
        QTest::newRow("two digits") << "12" << "012" << true;
        QTest::newRow("three digits") << "012" << "012" << true;
        QTest::newRow("letters") << "ab" << "0ab" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    // The typed code is left-padded with zeros to three characters before it is checked. "7"
    // becomes "007" and "ab" becomes "0ab"; empty text stays empty. Only 012 has a database, so
    // only "12" and "012" open it.
    void theBranchCodeDialogOpensThatBranch()
    {
        QFETCH(QString, typed);
        QFETCH(QString, padded);
        QFETCH(bool, opens);
        fx.makeBranchDatabase("VANT012.mdb");
        auto& dialog = forms::form<app::BranchCodeWindow>();
        QVERIFY(test::showForm(dialog));
        QCOMPARE(dialog.caption(), QStringLiteral("ENTER YOUR BRANCH CODE"));
        QVERIFY(test::focus(dialog.TXTBCODE()));
        test::type(typed);
        test::key(Qt::Key_Return);

        // On success the dialog unloads and the segment menu loads with the connection open. On
        // failure the dialog stays, showing the padded text and one critical box, and BranchCode
        // remains 0.
        QCOMPARE(dialog.isLoaded(), !opens);
        QCOMPARE(workingState().BranchConn.isOpen(), opens);
        QCOMPARE(segments().isLoaded(), opens);
        if (opens) {
            QCOMPARE(fx.boxes(), QList<Message>{});
            QCOMPARE(workingState().BranchCode, 12);
        } else {
            QCOMPARE(dialog.TXTBCODE()->text(), padded);
            QCOMPARE(fx.boxes().size(), 1);
            QCOMPARE(fx.boxes()[0].style, 16);
            QCOMPARE(workingState().BranchCode, 0);
        }
    }

    void escAndCancelCloseTheBranchCodeDialog_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Esc") << false;
        QTest::newRow("CANCEL") << true;
    }
    // Esc and CANCEL both unload the dialog without trying the typed code, so the segment menu
    // never loads.
    void escAndCancelCloseTheBranchCodeDialog()
    {
        QFETCH(bool, cancel);
        auto& dialog = forms::form<app::BranchCodeWindow>();
        QVERIFY(test::showForm(dialog));
        QVERIFY(test::focus(dialog.TXTBCODE()));
        test::type("012");
        if (cancel)
            test::click(dialog.Command1());
        else
            test::key(Qt::Key_Escape);
        QVERIFY(!dialog.isLoaded());
        QVERIFY(!segments().isLoaded());
        QVERIFY(menu().isVisible());
    }

private:
    // Each accessor returns the form through forms::form<T>().
    MainWindow& mainWindow() { return forms::form<MainWindow>(); }
    MainMenu& menu() { return forms::form<MainMenu>(); }
    SegmentMenu& segments() { return forms::form<SegmentMenu>(); }
    BalanceReportMenu& balances() { return forms::form<BalanceReportMenu>(); }

    // A failed QVERIFY inside a helper returns only from the helper. The failure is recorded and
    // the calling test goes on.
    void openSegments()
    {
        fx.makeBranchDatabase("VANT012.mdb");
        QVERIFY(test::showForm(segments()));
        QVERIFY(segments().isVisible());
    }
    // segmentButton must name one of the segment buttons, so that clicking it opens the balance
    // menu.
    void openBalances(const char* segmentButton)
    {
        openSegments();
        test::click(segments().button(segmentButton));
        QVERIFY(balances().isVisible());
    }

    // fx counts program ends in ends and returns the message boxes shown through boxes(). It also
    // writes files into the test home, and init and cleanup set it up and tear it down around
    // every case.
    test::AppWindowFixture fx;
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(MenusTest)
#include "menus_qtest.moc"
