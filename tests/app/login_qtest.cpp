// The login of a restart: the field checks, LOGIN, EXIT, Esc and the close box, and Ctrl+G back
// to the parameter window.
#include "AppWindowFixture.h"

#include "app/windows/MainMenu.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/ParameterWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

using namespace vantora;
using app::LoginWindow;
using app::ParameterWindow;

namespace {

// Builds the expected message box from plain C strings, so the table rows below stay short.
Message box(const char* text, int style, const char* title)
{
    return Message{QLatin1String(text), style, QLatin1String(title)};
}

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from a fresh home and seam with the login as the active window, the state
    // that startAtTheLogin sets up.
    void init()
    {
        fx.setUp();
        QVERIFY(fx.startAtTheLogin());
    }
    void cleanup() { fx.tearDown(); }

    // A restart shows no box. The parameter window is loaded but hidden, the password is masked,
    // and cmdLogin and cmdExit are hidden while L1 and GlintButton1 carry the visible captions.
    // The user name field has the focus.
    void aRestartOpensTheLoginQuietly()
    {
        QCOMPARE(fx.boxes(), QList<Message>{});
        QCOMPARE(login().caption(), QStringLiteral("LOGIN TO APPLICATION"));
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(p.isLoaded());
        QVERIFY(!p.isVisible());
        QCOMPARE(login().txtPassword()->echoMode(), QLineEdit::Password);
        QVERIFY(!login().cmdLogin()->isVisibleTo(login().root()));
        QVERIFY(!login().cmdExit()->isVisibleTo(login().root()));
        QCOMPARE(login().L1()->text(), QStringLiteral("&LOGIN"));
        QCOMPARE(login().GlintButton1()->text(), QStringLiteral("E&XIT"));
        QCOMPARE(test::focusedName(), QStringLiteral("txtUserName"));
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password"); // null: the key goes to the user-name field
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<Message>>("boxes");
        QTest::addColumn<QString>("focus");

        const Message userInvalid = box("User Name Invalid", 16, "Wrong User Name");
        const Message passwordInvalid = box("Password Invalid", 16, "Wrong Password");
        // A null string marks rows where the key goes to the user name field; an empty string is a
        // real empty password.
        const QString noPassword; // the key is pressed in the user-name field
        QTest::newRow("empty user, enter") << "" << noPassword << int(Qt::Key_Return)
                                           << QList<Message>{box("User Name Not Empty", 16, "Blank User Name!!!")}
                                           << "txtUserName";
        // The login compares with the user name stored in Param.txt, "ravi", so capitals are
        // refused.
        QTest::newRow("user in capitals") << "RAVI" << noPassword << int(Qt::Key_Return)
                                          << QList<Message>{userInvalid} << "txtUserName";
        QTest::newRow("user with a trailing blank") << "ravi " << noPassword << int(Qt::Key_Return)
                                                    << QList<Message>{userInvalid} << "txtUserName";
        QTest::newRow("wrong user, tab") << "ravu" << noPassword << int(Qt::Key_Tab) << QList<Message>{userInvalid}
                                         << "txtUserName";
        QTest::newRow("right user, enter") << "ravi" << noPassword << int(Qt::Key_Return) << QList<Message>{}
                                           << "txtPassword";
        QTest::newRow("right user, tab") << "ravi" << noPassword << int(Qt::Key_Tab) << QList<Message>{}
                                         << "txtPassword";
        QTest::newRow("wrong password, enter") << "ravi" << "secret1" << int(Qt::Key_Return)
                                               << QList<Message>{passwordInvalid} << "txtPassword";
        QTest::newRow("wrong password, tab") << "ravi" << "Secret" << int(Qt::Key_Tab)
                                             << QList<Message>{passwordInvalid} << "txtPassword";
        QTest::newRow("empty password, enter") << "ravi" << "" << int(Qt::Key_Return)
                                               << QList<Message>{box("Password Not Empty", 16, "Blank Password!!!")}
                                               << "txtPassword";
        // A password of blanks only is passed over silently when Tab leaves the field.
        QTest::newRow("blank password, tab") << "ravi" << "   " << int(Qt::Key_Tab) << QList<Message>{}
                                             << "txtPassword";
        QTest::newRow("right password, enter does not log in")
            << "ravi" << "Secret1" << int(Qt::Key_Return) << QList<Message>{} << "txtPassword";
        // Only a right password with Tab moves the focus on, to the LOGIN button L1.
        QTest::newRow("right password, tab") << "ravi" << "Secret1" << int(Qt::Key_Tab) << QList<Message>{} << "L1";
        // After a wrong user name, Enter in the password field shows nothing and the focus stays
        // where it is.
        QTest::newRow("wrong user, password enter does nothing")
            << "RAVI" << "anything" << int(Qt::Key_Return) << QList<Message>{} << "txtPassword";
    }
    void fieldChecks()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, key);
        QFETCH(QList<Message>, boxes);
        QFETCH(QString, focus);

        LoginWindow& l = login();
        l.txtUserName()->setText(user);
        // Only rows that give a password put the focus on the password field; otherwise the key
        // goes to the user name field, which init left focused.
        if (!password.isNull()) {
            l.txtPassword()->setText(password);
            QVERIFY(test::focus(l.txtPassword()));
        }
        test::key(Qt::Key(key));
        QCOMPARE(fx.boxes(), boxes);
        QCOMPARE(test::focusedName(), focus);
        QVERIFY(l.isVisible());
        // No field check ever loads the main menu.
        QVERIFY(!forms::form<app::MainMenu>().isLoaded());
    }

    // A right login shows the welcome, unloads the login window and shows the main menu, and the
    // program is not ended.
    void loginWithTheRightCredentialsOpensTheMainMenu()
    {
        test::typeLogin("ravi", "Secret1");
        test::click(login().L1());
        QCOMPARE(fx.boxes(), QList<Message>{box("Welcome To Vantora", 64, "Welcome")});
        QVERIFY(!login().isLoaded());
        QVERIFY(forms::form<app::MainMenu>().isVisible());
        QCOMPARE(fx.ends, 0);
    }

    void loginWithAWrongPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("click on LOGIN") << "click";
        QTest::newRow("Alt+L") << "alt";
        QTest::newRow("LOGIN called by code") << "call";
    }
    // The same refusal is reached by a click on L1, by Alt+L for the accelerator in "&LOGIN", and
    // by calling the hidden button's handler directly.
    void loginWithAWrongPasswordIsRefused()
    {
        QFETCH(QString, way);
        test::typeLogin("ravi", "Secret2");
        if (way == "click")
            test::click(login().L1());
        else if (way == "alt")
            test::key(Qt::Key_L, Qt::AltModifier);
        else
            login().cmdLogin_Click();
        QCOMPARE(fx.boxes(), QList<Message>{box("Password Invalid", 16, "Wrong Password")});
        QVERIFY(login().isVisible());
        QVERIFY(!forms::form<app::MainMenu>().isLoaded());
    }

    void loginWithEmptyFieldsAsksForBoth()
    {
        // Return on the focused LOGIN button with both fields still empty.
        QVERIFY(test::focus(login().L1()));
        test::key(Qt::Key_Return);
        QCOMPARE(fx.boxes(),
                 QList<Message>{box("Enter Valid User Name and Password first to Login to System", 64, "Invalid Login")});
        QVERIFY(login().isVisible());
    }

    void leavingTheLoginEndsTheProgram_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc in the user name") << "esc";
        QTest::newRow("EXIT") << "click";
        QTest::newRow("Alt+X") << "alt";
    }
    // Esc works in the user name field, which has the focus after init; EXIT and Alt+X are tried
    // after a full login is typed, so they end the program even with right credentials.
    void leavingTheLoginEndsTheProgram()
    {
        QFETCH(QString, way);
        if (way == "esc") {
            test::key(Qt::Key_Escape);
        } else {
            test::typeLogin("ravi", "Secret1");
            if (way == "click")
                test::click(login().GlintButton1());
            else
                test::key(Qt::Key_X, Qt::AltModifier);
        }
        // The program ends exactly once and no form is left loaded.
        QCOMPARE(fx.ends, 1);
        QVERIFY(!forms::Form::anyLoaded());
    }

    // The run ends when the clerk is left with no window, and only then. The login closed from
    // its frame ends it as EXIT does (a wrong user name in its field or not), though the
    // parameter window stays loaded behind it; with the parameters reopened in front, they are
    // the window left, until they go too. The flows that close one window and bring up the next
    // go on.
    void theRunEndsOnlyWhenNoWindowIsLeftShown_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("ends");
        QTest::newRow("the login's close box") << "close" << 1;
        QTest::newRow("a wrong user name, the login's close box") << "wrong name, close" << 1;
        QTest::newRow("Ctrl+G, the login's close box") << "ctrl+g, close" << 0;
        QTest::newRow("Ctrl+G, the login's close box, the parameters' EXIT") << "ctrl+g, close, exit" << 1;
        QTest::newRow("Ctrl+G, the parameters' SAVE") << "ctrl+g, save" << 0;
        QTest::newRow("Ctrl+G, the parameters' close box") << "ctrl+g, params close" << 0;
        QTest::newRow("LOGIN") << "login" << 0;
    }
    // The flow is split on ", " and its steps run in order, so one row can chain several windows.
    void theRunEndsOnlyWhenNoWindowIsLeftShown()
    {
        QFETCH(QString, flow);
        QFETCH(int, ends);
        ParameterWindow& p = forms::form<ParameterWindow>();
        for (const QString& step : flow.split(QStringLiteral(", "))) {
            if (step == "wrong name") {
                test::type(QStringLiteral("nobody"));
            } else if (step == "close") {
                // Closing through the window handle acts like the close box rather than a button.
                login().root()->windowHandle()->close();
            } else if (step == "ctrl+g") {
                test::typeLogin("ravi", "Secret1");
                test::key(Qt::Key_G, Qt::ControlModifier);
                // After the right credentials and Ctrl+G, the parameter window must become the
                // active window.
                QVERIFY(test::activate(p.root()));
            } else if (step == "exit") {
                QVERIFY(test::activate(p.root()));
                test::click(p.cmdExit());
            } else if (step == "save") {
                QVERIFY(test::focus(p.txtBranchName()));
                test::click(p.cmdSave());
            } else if (step == "params close") {
                p.root()->windowHandle()->close();
            } else if (step == "login") {
                test::typeLogin("ravi", "Secret1");
                test::click(login().L1());
            }
        }
        QCOMPARE(fx.ends, ends);
        // A run that ended must leave no form loaded; one that goes on must still show at least
        // one window.
        if (ends > 0) {
            QVERIFY(!forms::Form::anyLoaded());
            return;
        }
        const QList<forms::Form*> all = forms::Form::allForms();
        QVERIFY(std::any_of(all.begin(), all.end(), [](const forms::Form* f) { return f->isVisible(); }));
    }

    void ctrlGReopensTheParametersOnlyForTheStoredCredentials_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("reopens");
        QTest::newRow("right password, Ctrl+G") << "Secret1" << int(Qt::ControlModifier) << true;
        QTest::newRow("wrong password, Ctrl+G") << "Secret2" << int(Qt::ControlModifier) << false;
        QTest::newRow("no password, Ctrl+G") << "" << int(Qt::ControlModifier) << false;
        QTest::newRow("right password, Ctrl+Shift+G") << "Secret1" << int(Qt::ControlModifier | Qt::ShiftModifier)
                                                      << false;
        QTest::newRow("right password, Alt+G") << "Secret1" << int(Qt::AltModifier) << false;
    }
    void ctrlGReopensTheParametersOnlyForTheStoredCredentials()
    {
        QFETCH(QString, password);
        QFETCH(int, modifiers);
        QFETCH(bool, reopens);
        test::typeLogin("ravi", password);
        // The modifiers come from the row, so Ctrl+Shift+G and Alt+G are checked against the same
        // rule as Ctrl+G.
        test::key(Qt::Key_G, Qt::KeyboardModifiers(modifiers));

        ParameterWindow& p = forms::form<ParameterWindow>();
        QCOMPARE(p.isVisible(), reopens);
        QVERIFY(login().isVisible());
        if (!reopens) {
            // A parameter window that was not reopened leaves its password field empty.
            QCOMPARE(p.txtPassword()->text(), QString());
            return;
        }
        // The reopened fields hold what startAtTheLogin wrote to Param.txt.
        QCOMPARE(p.txtUserName()->text(), QStringLiteral("ravi"));
        QCOMPARE(p.txtPassword()->text(), QStringLiteral("Secret1"));
        QCOMPARE(p.cboIP()->currentText(), QStringLiteral("ftp.example.in"));
        QCOMPARE(p.txtBranchCode()->text(), QStringLiteral("012"));
        QCOMPARE(p.txtFTPFolder()->text(), QStringLiteral("F012"));
        QCOMPARE(p.txtBranchName()->text(), QStringLiteral("NORTH"));
    }

    void saveAfterCtrlGRewritesTheFileAndTheLoginComparesTheNewValues()
    {
        test::typeLogin("ravi", "Secret1");
        test::key(Qt::Key_G, Qt::ControlModifier);
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(test::activate(p.root()));
        QVERIFY(test::focus(p.txtPassword()));
        // The password is replaced by selecting all and typing over it.
        test::retype(p.txtPassword(), "Newpass");
        QVERIFY(test::focus(p.txtBranchName()));
        test::click(p.cmdSave());

        // SAVE shows one box and unloads the parameter window.
        QCOMPARE(fx.boxes(), QList<Message>{box("Parameter Saved", 0, "VANTORA")});
        QVERIFY(!p.isLoaded());
        QCOMPARE(p.ParamPassword, QStringLiteral("Newpass"));
        QFile f(fx.home->path("Param.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file now holds the new password line, with its two spaces and CR LF ending.
        QVERIFY(f.readAll().contains("PASSWORD  Newpass\r\n"));

        LoginWindow& l = login();
        QVERIFY(l.isVisible());
        QVERIFY(test::activate(l.root()));
        // The seam is cleared before each attempt, so only that attempt's box is compared.
        fx.seam->clear();
        l.txtPassword()->setText("Secret1");
        l.cmdLogin_Click();
        // The old password is now refused, so the login compares with the saved value and not with
        // what it first read.
        QCOMPARE(fx.boxes(), QList<Message>{box("Password Invalid", 16, "Wrong Password")});
        l.txtPassword()->setText("Newpass");
        fx.seam->clear();
        l.cmdLogin_Click();
        QCOMPARE(fx.boxes(), QList<Message>{box("Welcome To Vantora", 64, "Welcome")});
    }

    // A user name longer than typing may reach (written by an older program or by hand) stays
    // whole in the reopened field, SAVE without a change writes it back, and the login goes on
    // working.
    void aLongUserNameSurvivesCtrlGAndSave()
    {
        const QString longUser = QStringLiteral("BRANCHUSER0123456789"); // 20, the field types 10
        // The long name is set both in the parameter window and in Param.txt, so the login and the
        // reopened field both see it.
        forms::form<ParameterWindow>().ParamUser = longUser;
        fx.writeParams(longUser, QStringLiteral("Secret1"));
        QVERIFY(test::focus(login().txtUserName()));
        // setText puts in the whole name, past what typing in the field would allow.
        login().txtUserName()->setText(longUser);
        QVERIFY(test::focus(login().txtPassword()));
        test::type(QStringLiteral("Secret1"));
        test::key(Qt::Key_G, Qt::ControlModifier);
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(test::activate(p.root()));
        QCOMPARE(p.txtUserName()->text(), longUser);
        test::click(p.cmdSave());
        QCOMPARE(p.ParamUser, longUser);
        QFile f(fx.home->path("Param.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // SAVE with no change writes the full 20-character name back as the file's first line.
        QVERIFY(f.readAll().startsWith("USERNAME BRANCHUSER0123456789\r\n"));
        fx.seam->clear();
        login().txtUserName()->setText(longUser);
        login().txtPassword()->setText(QStringLiteral("Secret1"));
        login().cmdLogin_Click();
        QCOMPARE(fx.boxes(), QList<Message>{box("Welcome To Vantora", 64, "Welcome")});
    }

    // Esc in the reopened parameter window closes only that window: the login stays visible and
    // the program does not end.
    void escInTheReopenedParametersOnlyClosesThem()
    {
        test::typeLogin("ravi", "Secret1");
        test::key(Qt::Key_G, Qt::ControlModifier);
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(test::activate(p.root()));
        test::key(Qt::Key_Escape);
        QVERIFY(!p.isLoaded());
        QVERIFY(login().isVisible());
        QCOMPARE(fx.ends, 0);
    }

private:
    LoginWindow& login() { return forms::form<LoginWindow>(); }
    test::AppWindowFixture fx;
};

QTEST_MAIN(LoginTest)
#include "login_qtest.moc"
