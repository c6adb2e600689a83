#pragma once
// What every window test of start-up and navigation needs: its own home and settings folder,
// the message-box seam, the windows and hooks registered as at program start, and the end of
// the program counted instead of quitting.
#include "ProbeWindow.h"
#include "TempHome.h"
#include "WindowTest.h"

#include "app/windows/AppForms.h"
#include "app/windows/Program.h"
#include "app/windows/ProgramHooks.h"
#include "platform/Message.h"
#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "branch/WorkingState.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/MainMenu.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vantora::test {

class AppWindowFixture {
public:
    void setUp()
    {
        home = std::make_unique<TempHome>();
        seam = std::make_unique<forms::MsgBoxSeam>();
        ends = 0;
        app::setProgramEndHandler([this] { ++ends; });
        app::registerAppForms();
        app::registerProgramHooks();
        ProbeWindow::withdrawAll();
        // The working state lives for the whole process; each test starts with a fresh one.
        workingState().closeBranchConn();
        workingState().BranchCode = 0;
        workingState().SegCode.clear();
    }
    void tearDown()
    {
        forms::resetForTests();
        app::setProgramEndHandler([] {});
        seam.reset();
        home.reset();
    }

    // The boxes shown so far, as messages.
    QList<Message> boxes() const
    {
        QList<Message> out;
        for (const forms::MsgBoxCall& b : seam->boxes())
            out << Message{b.text, b.style, b.title};
        return out;
    }

    void writeParams(const QString& user, const QString& password, const QString& branch = QStringLiteral("012"),
                     const QString& branchName = QStringLiteral("NORTH")) const
    {
        home->write(QStringLiteral("Param.txt"),
                    paramFileBytes(user, password, QStringLiteral("ftp.example.in"), branch, QStringLiteral("F012"),
                                   branchName));
    }

    // A run after the first: this version recorded and Param.txt for ravi / Secret1, so the
    // program starts at the login. True when the login is the active window.
    bool startAtTheLogin() const
    {
        QString error;
        if (!VersionRecord::write(runningVersion(), QDate(2025, 1, 1), &error))
            return false;
        writeParams(QStringLiteral("ravi"), QStringLiteral("Secret1"));
        app::startProgram();
        return activate(forms::form<app::LoginWindow>().root());
    }

    // startAtTheLogin, then ravi logs in: the main menu is up. True when it is shown.
    bool logIn() const;

    // A small encrypted branch database, made the way the builder makes it.
    void makeBranchDatabase(const QString& fileName) const
    {
        auto d = db::Database::openOrCreate(home->path(QStringLiteral("DATA/") + fileName), AppSettings::load().dbPassword);
        d.exec("CREATE TABLE FR (NAME TEXT)");
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<forms::MsgBoxSeam> seam;
    int ends = 0;
};

// Types the user name, Enter to go on to the password, then the password: the login as a user
// fills it (the user name field has the focus).
inline void typeLogin(const QString& user, const QString& password)
{
    type(user);
    key(Qt::Key_Return);
    type(password);
}

inline bool AppWindowFixture::logIn() const
{
    if (!startAtTheLogin())
        return false;
    typeLogin(QStringLiteral("ravi"), QStringLiteral("Secret1"));
    click(forms::form<app::LoginWindow>().L1());
    return forms::form<app::MainMenu>().isVisible();
}

// Types text into a line edit that has the focus, replacing what it held.
inline void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty())
        key(Qt::Key_Backspace);
    else
        type(text);
}

} // namespace vantora::test

namespace QTest {
template <>
inline char* toString(const vantora::Message& m)
{
    return qstrdup(QStringLiteral("{\"%1\", %2, \"%3\"}").arg(m.text).arg(m.style).arg(m.title).toUtf8().constData());
}
} // namespace QTest
