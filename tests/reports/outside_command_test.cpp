/*
 * Tests the outside commands used to print reports and to start a calculator. printCommandFor
 * splits a command setting into program and arguments, honouring quotes, and puts the report's
 * absolute path last as one argument; a missing file, a folder or a blank setting gives an empty
 * list and a message. runCommand starts the list and reports through a callback: an empty string
 * on success, otherwise a message. calculatorCommandFor takes the setting when it runs, otherwise
 * the first known calculator on PATH, otherwise a message.
 */
#include "QStringPrint.h"
#include "StubPrint.h"
#include "ExpectedFile.h"
#include "TempHome.h"
#include "platform/Settings.h"
#include "reports/commands/OutsideCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace vantora;
using namespace vantora::reports;

namespace {

// Runs the command and waits in an event loop for its report.
std::optional<QString> runAndWait(const QStringList& command)
{
    // Each call builds its own QCoreApplication so the process and its callback have an event loop
    // to run in.
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    std::optional<QString> result;
    QEventLoop loop;
    // The callback stores the outcome and quits the loop; if it has already fired, the loop is
    // never entered, since quit before exec would not stop it.
    runCommand(command, [&](const QString& failure) {
        result = failure;
        loop.quit();
    });
    // A 20 second cap keeps a command that never finishes from hanging the test; result stays
    // empty in that case.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!result)
        loop.exec();
    // Objects scheduled with deleteLater are destroyed here, before the application object goes
    // away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

} // namespace

TEST(PrintCommand, FileGoesLastAsOneAbsoluteArgument)
{
    QTemporaryDir dir;
    // The name starts with "-o" and holds a quote, a semicolon and "$(...)", yet must arrive as
    // one absolute argument, even when given relative.
    const QString name = QStringLiteral("-o odd name's; $(rm).txt");
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString error;
    const QString relative = QDir::current().relativeFilePath(dir.filePath(name));
    EXPECT_EQ(printCommandFor(QStringLiteral("lp -o raw"), relative, &error),
              (QStringList{"lp", "-o", "raw", dir.filePath(name)}));
    // A quoted program path containing a blank stays one element, followed by the setting's own
    // arguments.
    EXPECT_EQ(printCommandFor(QStringLiteral("\"/opt/my printer/send\" -d office"), dir.filePath(name), &error),
              (QStringList{"/opt/my printer/send", "-d", "office", dir.filePath(name)}));
}

TEST(PrintCommand, MissingFileOrEmptySettingIsAMessage)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(printCommandFor(QStringLiteral("lp -o raw"), dir.filePath(QStringLiteral("gone.txt")), &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("gone.txt"))) << error.toStdString();
    // A folder instead of a file is refused in the same way as a missing file.
    EXPECT_TRUE(printCommandFor(QStringLiteral("lp"), dir.path(), &error).isEmpty());
    QFile f(dir.filePath(QStringLiteral("r.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    error.clear();
    // A blank setting is refused, and the message points to Settings.ini.
    EXPECT_TRUE(printCommandFor(QStringLiteral("  "), dir.filePath(QStringLiteral("r.txt")), &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("Settings.ini"))) << error.toStdString();
}

TEST(RunCommand, StubPrinterGetsTheArgumentsAndTheBytes)
{
    test::StubPrint stub;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CMLEDGER.TXT"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes include CR LF and a form feed, which must reach the printer unchanged.
    f.write("PAGE 1\r\n\x0c\r\n");
    f.close();
    QString error;
    const QStringList command = printCommandFor(stub.command(), file, &error);
    EXPECT_EQ(runAndWait(command), std::optional<QString>(QString()));
    EXPECT_EQ(stub.arguments(), (QStringList{"-o", "raw", file}));
    EXPECT_EQ(stub.printedBytes(), QByteArray("PAGE 1\r\n\x0c\r\n"));
}

// A print command in Settings.ini written as a quoted program and quoted arguments runs that
// program with those arguments, the report last.
TEST(RunCommand, AQuotedProgramAndQuotedArgumentsInSettingsAreWhatRuns)
{
    test::TempHome home;
    const QString program = home.path(QStringLiteral("my printer"));
    const QString heard = home.path(QStringLiteral("heard.txt"));
    // The script writes each argument it receives on its own line into heard.txt, so the test sees
    // exactly how the arguments were split.
    home.write(QStringLiteral("my printer"),
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + heard.toUtf8() + "'\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    home.write(QStringLiteral("Settings.ini"),
               "[commands]\r\nprint=\"" + program.toUtf8() + "\" \"--to=a b\" -o raw\r\n");
    const QString report = home.path(QStringLiteral("CMLEDGER.TXT"));
    home.write(QStringLiteral("CMLEDGER.TXT"), "PAGE 1\r\n");
    QString error;
    // The print command is read from the Settings.ini just written: a quoted program, then a
    // quoted argument containing a blank.
    const QStringList command = printCommandFor(AppSettings::load().printCommand, report, &error);
    EXPECT_EQ(command, (QStringList{program, "--to=a b", "-o", "raw", report}));
    EXPECT_EQ(runAndWait(command), std::optional<QString>(QString()));
    EXPECT_EQ(test::fileBytes(heard), "--to=a b\n-o\nraw\n" + report.toUtf8() + "\n");
}

TEST(RunCommand, FailuresAreMessages)
{
    const std::optional<QString> notStarted = runAndWait({QStringLiteral("/no/such/printer-command"), "x"});
    ASSERT_TRUE(notStarted.has_value());
    // A program that cannot be started gives a message that begins with "Cannot start" and the
    // path.
    EXPECT_TRUE(notStarted->startsWith(QStringLiteral("Cannot start /no/such/printer-command"))) << notStarted->toStdString();

    const std::optional<QString> nonZero =
        runAndWait({QStringLiteral("sh"), "-c", "echo 'lp: printer not found' >&2; exit 3"});
    ASSERT_TRUE(nonZero.has_value());
    // A non-zero exit gives the program name, the exit code and what the command wrote to stderr.
    EXPECT_EQ(*nonZero, QStringLiteral("sh failed (exit code 3): lp: printer not found"));
}

TEST(CalculatorCommand, SettingElseFirstOnPathElseMessage)
{
    QString error;
    // A setting whose program is found is used as it stands, split into its words.
    EXPECT_EQ(calculatorCommandFor(QStringLiteral("sh -c true"), &error), (QStringList{"sh", "-c", "true"}));
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    QFile calc(bin.filePath(QStringLiteral("xcalc")));
    ASSERT_TRUE(calc.open(QIODevice::WriteOnly));
    calc.write("#!/bin/sh\n");
    calc.close();
    calc.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // PATH is reduced to the temporary folder, so xcalc there is the only calculator that can be
    // found.
    qputenv("PATH", bin.path().toUtf8());
    EXPECT_EQ(calculatorCommandFor(QStringLiteral("no-such-calculator"), &error), QStringList{"xcalc"});
    calc.remove();
    // With xcalc removed nothing is found, so the list is empty and the message mentions the
    // calculator.
    EXPECT_TRUE(calculatorCommandFor(QStringLiteral("no-such-calculator"), &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("calculator"))) << error.toStdString();
    // PATH is restored to its saved value.
    qputenv("PATH", path);
}
