// The program's start: the parameter window's load, its field checks, SAVE and the version record.
#include "AppWindowFixture.h"

#include "app/core/MainCaption.h"
#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainMenu.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/ParameterWindow.h"
#include "platform/forms/TextBox.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace vantora;
using app::ParameterWindow;

namespace {

// What typing may reach in a text box of ours.
int limitOf(QLineEdit* edit)
{
    // A QLineEdit that is not one of our TextBox widgets gives -1, so the comparison fails instead
    // of reading through a null pointer.
    auto* box = qobject_cast<forms::TextBox*>(edit);
    return box ? box->typingLimit() : -1;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The box shown when the version record does not match the running version. Style 64 is the one
// the save tests pair with vbInformation.
Message versionBox()
{
    return Message{QStringLiteral("Version ") + runningVersion().text(), 64, QStringLiteral("Version Information")};
}

} // namespace

// QTest runs init before and cleanup after every test function, so each starts from the fixture's
// setUp. fx.boxes() lists the boxes shown since the seam was last cleared, and fx.ends counts how
// often the program ended.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fx.setUp(); }
    void cleanup() { fx.tearDown(); }

    // With no version record, the start shows the version box, creates DATA and opens an empty
    // parameter window. It neither loads the login window nor writes Param.txt.
    void firstStartAnnouncesTheVersionAndAsksForTheParameters()
    {
        app::startProgram();
        QCOMPARE(fx.boxes(), QList<Message>{versionBox()});
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(p.isVisible());
        QCOMPARE(p.caption(), QStringLiteral("ENTER PARAMETER"));
        QVERIFY(!forms::form<app::LoginWindow>().isLoaded());
        QVERIFY(QFileInfo(fx.home->data()).isDir());
        QVERIFY(!QFile::exists(fx.home->path("Param.txt")));

        QCOMPARE(p.txtUserName()->text(), QString());
        // Typing may reach 10 characters for the user and password, 3 for the code, 19 for the
        // folder, 20 for the name and 39 in the server combo's edit. Longer values read from the
        // file are still kept, as the save tests show.
        QCOMPARE(limitOf(p.txtUserName()), 10);
        QCOMPARE(limitOf(p.txtPassword()), 10);
        QCOMPARE(p.txtPassword()->echoMode(), QLineEdit::Password);
        QCOMPARE(limitOf(p.txtBranchCode()), 3);
        QCOMPARE(limitOf(p.txtFTPFolder()), 19);
        QCOMPARE(limitOf(p.txtBranchName()), 20);
        QCOMPARE(limitOf(p.cboIP()->lineEdit()), 39);
        // The server combo lists every server in Settings.ini and starts on the first.
        QCOMPARE(p.cboIP()->currentText(), AppSettings::load().serverList.value(0));
        QCOMPARE(p.cboIP()->count(), AppSettings::load().serverList.size());
        QCOMPARE(p.cmdSave()->text(), QStringLiteral("&SAVE"));
        QCOMPARE(p.cmdExit()->text(), QStringLiteral("E&XIT"));
        QCOMPARE(p.widthTwips(), 5055);
        QCOMPARE(p.heightTwips(), 4230); // 4225 twips, to the nearest pixel

        // The record now names the running version, so the next start is quiet.
        VersionRecordValues v;
        // The start itself writes the record, before any SAVE happens.
        VersionRecord::read(v);
        QVERIFY(v.matches(runningVersion()));
    }

    // Each row types text into one field and leaves it by Enter, Tab or a click. It then names the
    // box expected as "text|style|title", the field's text afterwards and the field that ends with
    // focus. Style 16 matches vbCritical in the save tests.
    void fieldChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("way"); // enter, tab, click (on the branch-name field)
        QTest::addColumn<QString>("box"); // "text|style|title", or empty for none
        QTest::addColumn<QString>("after"); // the field's text afterwards
        QTest::addColumn<QString>("focus");

        const QString user = "txtUserName", pw = "txtPassword", code = "txtBranchCode", folder = "txtFTPFolder";
        const QString hint = "Enter three digit branch code e.g [012]|64|Invalid";
        const QString invalidCode = "Invalid Branch Code|16|Invalid";
        // An empty user left by Enter gives the title "Blank User!!!", while Tab and a click give
        // "Blank User Name!!!".
        QTest::newRow("user empty, enter") << user << "" << "enter" << "Invalid User Name|16|Blank User!!!" << "" << user;
        QTest::newRow("user, enter") << user << "ravi" << "enter" << "" << "ravi" << pw;
        QTest::newRow("user empty, tab") << user << "" << "tab" << "Invalid User Name|16|Blank User Name!!!" << "" << user;
        QTest::newRow("user empty, click") << user << "" << "click" << "Invalid User Name|16|Blank User Name!!!" << "" << user;
        QTest::newRow("password empty, enter") << pw << "" << "enter" << "Invalid Password|16|Blank Password!!!" << "" << pw;
        QTest::newRow("password, enter") << pw << "x" << "enter" << "" << "x" << "cboIP";
        QTest::newRow("password empty, tab") << pw << "" << "tab" << "Invalid Password|16|Blank Password!!!" << "" << pw;
        QTest::newRow("code of two, enter") << code << "12" << "enter" << hint << "12" << code;
        QTest::newRow("code of two, tab") << code << "12" << "tab" << hint << "12" << code;
        // A click away from a two-digit code empties the field, where Enter and Tab keep "12".
        // Either way focus stays on the code.
        QTest::newRow("code of two, click") << code << "12" << "click" << hint << "" << code;
        QTest::newRow("code with a letter, enter") << code << "1a2" << "enter" << invalidCode << "1a2" << code;
        QTest::newRow("code with a letter, click") << code << "1a2" << "click" << invalidCode << "1a2" << code;
        QTest::newRow("code empty, enter") << code << "" << "enter" << invalidCode << "" << code;
        QTest::newRow("code empty, click") << code << "" << "click" << invalidCode << "" << code;
        // "+12" is three characters long but not three digits, so it gets the same box as a code
        // with a letter.
        QTest::newRow("code signed, enter") << code << "+12" << "enter" << invalidCode << "+12" << code;
        QTest::newRow("code, enter") << code << "012" << "enter" << "" << "012" << folder;
        QTest::newRow("code, tab") << code << "012" << "tab" << "" << "012" << folder;
        QTest::newRow("folder empty, enter") << folder << "" << "enter" << "Value cannot be blank|64|Blank FTP" << "" << folder;
        QTest::newRow("folder empty, tab") << folder << "" << "tab" << "Value cannot be blank|64|Blank FTP" << "" << folder;
        QTest::newRow("folder, enter") << folder << "F012" << "enter" << "" << "F012" << "txtBranchName";
        // Enter upper-cases the branch name and moves focus to SAVE.
        QTest::newRow("name, enter") << "txtBranchName" << "north zone" << "enter" << "" << "NORTH ZONE" << "cmdSave";
    }
    void fieldChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, way);
        QFETCH(QString, box);
        QFETCH(QString, after);
        QFETCH(QString, focus);

        app::startProgram();
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(test::activate(p.root()));
        // Fields are found by object name, the same names the focus column is compared against.
        auto* edit = p.root()->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        QVERIFY(test::focus(edit));
        test::type(text);
        // Clearing the seam drops the boxes shown while starting and typing, so only boxes caused
        // by leaving the field are compared.
        fx.seam->clear();

        if (way == "enter")
            test::key(Qt::Key_Return);
        else if (way == "tab")
            test::key(Qt::Key_Tab);
        else
            test::click(field == "txtBranchName" ? p.txtUserName() : p.txtBranchName());

        QList<Message> expected;
        if (!box.isEmpty()) {
            const QStringList parts = box.split('|');
            // The style arrives as text, so "16" becomes the number 16 here.
            expected << Message{parts[0], parts[1].toInt(), parts[2]};
        }
        QCOMPARE(fx.boxes(), expected);
        QCOMPARE(edit->text(), after);
        QCOMPARE(test::focusedName(), focus);
    }

    // Walks the window by keyboard: Enter moves from field to field, and Ctrl+A selects the
    // combo's text so typing replaces the first server. Tab then leaves the combo for the branch
    // code.
    void saveWritesTheSixLinesGreetsAndOpensTheLogin()
    {
        app::startProgram();
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(test::activate(p.root()));
        QCOMPARE(test::focusedName(), QStringLiteral("txtUserName"));
        test::type("ravi");
        test::key(Qt::Key_Return);
        test::type("Secret1");
        test::key(Qt::Key_Return);
        QCOMPARE(test::focusedName(), QStringLiteral("cboIP"));
        test::key(Qt::Key_A, Qt::ControlModifier);
        test::type("10.0.0.5:2121");
        test::key(Qt::Key_Tab);
        test::type("012");
        test::key(Qt::Key_Return);
        test::type("BR012FOLDER");
        test::key(Qt::Key_Return);
        test::type("north zone");
        test::key(Qt::Key_Return);
        QCOMPARE(test::focusedName(), QStringLiteral("cmdSave"));
        fx.seam->clear();
        test::key(Qt::Key_Return); // Enter on the focused SAVE presses it

        const Message greeting{"WISH YOU A HAPPY AND PROSPEROUS TRADING WITH VANTORA", 64, "VANTORA"};
        QCOMPARE(fx.boxes(), QList<Message>{greeting});
        QCOMPARE(fileBytes(fx.home->path("Param.txt")), QByteArray("USERNAME ravi\r\n"
                                                                  "PASSWORD  Secret1\r\n"
                                                                  "IP ADDRESS 10.0.0.5:2121\r\n"
                                                                  "BRAN_CODE 012\r\n"
                                                                  "FTP FOLDER BR012FOLDER\r\n"
                                                                  "BRANCH NAME NORTH ZONE\r\n"));
        // Neither the group nor others may read the saved file.
        QCOMPARE(QFileInfo(fx.home->path("Param.txt")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(fileBytes(fx.home->path("QM.txt")), (runningVersion().text() + "\r\n").toLatin1());
        // After SAVE the parameter window is unloaded, yet its ParamUser and ParamPassword still
        // hold the saved values.
        QVERIFY(!p.isLoaded());
        QCOMPARE(p.ParamUser, QStringLiteral("ravi"));
        QCOMPARE(p.ParamPassword, QStringLiteral("Secret1"));
        QVERIFY(forms::form<app::LoginWindow>().isVisible());
        // SAVE goes on to the login window, so the program has not ended.
        QCOMPARE(fx.ends, 0);
    }

    void saveWithoutARequiredFieldDoesNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");
        QTest::newRow("no user") << "" << "pw" << "012";
        QTest::newRow("no password") << "ravi" << "" << "012";
        QTest::newRow("no branch code") << "ravi" << "pw" << "";
    }
    // With a blank required field, a click on SAVE shows no box, writes no file and leaves the
    // window open. Focus is first put on the branch name, so no checked field is left by the
    // click.
    void saveWithoutARequiredFieldDoesNothing()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, code);
        app::startProgram();
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(test::activate(p.root()));
        p.txtUserName()->setText(user);
        p.txtPassword()->setText(password);
        p.txtBranchCode()->setText(code);
        QVERIFY(test::focus(p.txtBranchName()));
        fx.seam->clear();
        test::click(p.cmdSave());
        QCOMPARE(fx.boxes(), QList<Message>{});
        QVERIFY(!QFile::exists(fx.home->path("Param.txt")));
        QVERIFY(p.isVisible());
    }

    void leavingTheFirstRunEndsTheProgram_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("EXIT") << "click";
        QTest::newRow("Alt+X") << "alt";
    }
    // Esc, EXIT and Alt+X on a first run each unload the window and end the program exactly once,
    // with no form left loaded.
    void leavingTheFirstRunEndsTheProgram()
    {
        QFETCH(QString, way);
        app::startProgram();
        ParameterWindow& p = forms::form<ParameterWindow>();
        QVERIFY(test::activate(p.root()));
        QVERIFY(test::focus(p.txtBranchName()));
        if (way == "esc")
            test::key(Qt::Key_Escape);
        else if (way == "click")
            test::click(p.cmdExit());
        else
            test::key(Qt::Key_X, Qt::AltModifier);
        QVERIFY(!p.isLoaded());
        QCOMPARE(fx.ends, 1);
        QVERIFY(!forms::Form::anyLoaded());
    }

    // A revision of -1 writes no record. An older and a newer record both count as changed, so
    // only an equal revision keeps Param.txt and goes straight to the login.
    void aChangedVersionDiscardsTheParameters_data()
    {
        QTest::addColumn<int>("recordedRevision"); // -1: no record
        QTest::addColumn<bool>("asked");
        const int running = runningVersion().VerRevision;
        QTest::newRow("no record") << -1 << true;
        QTest::newRow("older") << running - 1 << true;
        QTest::newRow("newer") << running + 1 << true;
        QTest::newRow("same") << running << false;
    }
    void aChangedVersionDiscardsTheParameters()
    {
        QFETCH(int, recordedRevision);
        QFETCH(bool, asked);
        // Param.txt exists before the start, so its removal shows that the parameters were
        // discarded.
        fx.writeParams("ravi", "Secret1");
        Version recorded = runningVersion();
        recorded.VerRevision = recordedRevision;
        QString error;
        if (recordedRevision >= 0)
            QVERIFY(VersionRecord::write(recorded, QDate(2025, 1, 1), &error));

        app::startProgram();

        ParameterWindow& p = forms::form<ParameterWindow>();
        QCOMPARE(fx.boxes(), asked ? QList<Message>{versionBox()} : QList<Message>{});
        QCOMPARE(QFile::exists(fx.home->path("Param.txt")), !asked);
        QCOMPARE(p.isVisible(), asked);
        QCOMPARE(forms::form<app::LoginWindow>().isVisible(), !asked);
        VersionRecordValues v;
        VersionRecord::read(v);
        QVERIFY(v.matches(runningVersion()));
        // A changed version rewrites the record with today's date, while an equal one leaves the
        // recorded date as it was.
        QCOMPARE(v.RegCreatedOn, asked ? QDate::currentDate() : QDate(2025, 1, 1));
        if (!asked) {
            QCOMPARE(p.ParamUser, QStringLiteral("ravi"));
            // On a quiet start the parameter window still loads the existing file, so its members
            // and fields hold that file's values.
            QCOMPARE(p.txtBranchName()->text(), QStringLiteral("NORTH"));
        }
    }

    // A version record that cannot be written is said once; the parameters saved in the same
    // run stay, though the main window loads the parameter window again to read the branch name.
    void anUnwritableRecordIsSaidOnceAndTheSavedParametersStay()
    {
        // The record's folder is expected as TovrinFTP under XDG_CONFIG_HOME. A plain file with
        // that name makes the record unwritable for the whole run.
        QFile blocker(qEnvironmentVariable("XDG_CONFIG_HOME") + "/TovrinFTP");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the record's folder belongs
        blocker.close();

        app::startProgram();
        const QList<Message> first = fx.boxes();
        // Two boxes appear: the version box first, then a critical one (style 16) about the
        // record.
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[0], versionBox());
        QCOMPARE(first[1].style, 16);
        QVERIFY(first[1].text.startsWith("The version record could not be saved"));

        ParameterWindow& p = forms::form<ParameterWindow>();
        p.txtUserName()->setText("ravi");
        p.txtPassword()->setText("Secret1");
        p.txtBranchCode()->setText("012");
        p.txtFTPFolder()->setText("F012");
        p.txtBranchName()->setText("NORTH");
        // Calling the click handlers directly skips the checks made as each field is left, so only
        // SAVE's own checks apply.
        p.cmdSave_Click();
        QVERIFY(forms::form<app::LoginWindow>().isVisible());

        auto& login = forms::form<app::LoginWindow>();
        login.txtUserName()->setText("ravi");
        login.txtPassword()->setText("Secret1");
        // Clearing the seam here shows the record's failure is not reported again at login, where
        // only the welcome box is left.
        fx.seam->clear();
        login.cmdLogin_Click();

        const Message welcome{"Welcome To Vantora", 64, "Welcome"};
        QCOMPARE(fx.boxes(), QList<Message>{welcome});
        QVERIFY(QFile::exists(fx.home->path("Param.txt")));
        QVERIFY(forms::form<app::MainMenu>().isVisible());
        QVERIFY(!p.isVisible());
        // The caption carries NORTH from Param.txt, so the file saved in this run was still read
        // after the record failed.
        QCOMPARE(forms::form<app::MainWindow>().caption(), mainWindowLoadCaption("NORTH", runningVersion()));
    }

private:
    test::AppWindowFixture fx;
};

// QTEST_MAIN creates the application and runs every private slot above. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(StartupTest)
#include "startup_qtest.moc"
