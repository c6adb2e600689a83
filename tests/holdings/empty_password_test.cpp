// Without a database password in Settings.ini the holding and receipt databases are neither
// built nor opened: nothing is asked, and everything in DATA stays as it was.
#include "HoldingsFixture.h"
#include "holdings/HoldingBook.h"
#include "platform/Settings.h"

#include <QMap>

#include <functional>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;

namespace {

// Every file in DATA with its bytes.
QMap<QString, QByteArray> dataBytes(const TempHome& home)
{
    // The map is compared before and after a build, which proves that no file in DATA was added,
    // removed or changed.
    QMap<QString, QByteArray> bytes;
    for (const QString& name : dataFiles(home))
        bytes[name] = fileBytes(home.data() + "/" + name);
    return bytes;
}

} // namespace

TEST(EmptyPassword, RefusesTheHoldingAndReceiptBuildsBeforeAnythingIsAsked)
{
    // Each kind pairs the database a build writes with a way to write its source files and the
    // build entry point, called with the scripted asker.
    const struct {
        const char* name;
        QString database;
        std::function<void(const TempHome&)> writeFiles;
        std::function<BuildResult(ScriptedAsk&)> build; // as the download runs it
    } kinds[] = {
        {"holding", "HOLD012.mdb", [](const TempHome& home) { writeHoldingFiles(home, {holdingLine()}); },
         [](ScriptedAsk& ask) { return holdings::importToMdb(kBranch, ask.ask()); }},
        {"receipt", "RCPT012.mdb", [](const TempHome& home) { ReceiptFiles().write(home); },
         [](ScriptedAsk& ask) { return holdings::makeRcptMdb(ask.ask()); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Each kind gets its own home, so the receipt pass cannot see holding files.
        TempHome home;
        home.write("Param.txt", paramFileBytes("u", "p", "h", "012", "BR012", "ANDHERI"));
        kind.writeFiles(home);
        ScriptedAsk first;
        // With no Settings.ini written yet, the build succeeds and leaves a database to protect.
        ASSERT_TRUE(kind.build(first).ok);
        // A complete build deletes its source files, so they are written again; otherwise the next
        // build could fail on a missing file instead of on the password.
        kind.writeFiles(home);
        const QMap<QString, QByteArray> before = dataBytes(home);
        // DATA must hold the database and at least two more files, so there is something for the
        // refusal to leave alone.
        ASSERT_TRUE(before.contains(kind.database) && before.size() > 2) << dataFiles(home).join(' ').toStdString();

        // An empty password value under [database] is what the builds must refuse.
        home.write("Settings.ini", "[database]\npassword=\n");
        ScriptedAsk ask;
        const BuildResult r = kind.build(ask);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(AppSettings::path() + ", [database] password, is empty"))
            << r.message.toStdString();
        // The refusal comes before the replace question, so nothing was asked.
        EXPECT_TRUE(ask.asked.isEmpty()) << ask.asked.join('\n').toStdString();
        EXPECT_EQ(dataBytes(home), before);
    }
}

TEST(EmptyPassword, TheHoldingViewerDoesNotOpenTheDatabase)
{
    TempHome home;
    home.write("Param.txt", paramFileBytes("u", "p", "h", "012", "BR012", "ANDHERI"));
    writeHoldingFiles(home, {holdingLine()});
    ASSERT_TRUE(buildHolding(home).ok);
    QString error;
    // With no Settings.ini, the freshly built database opens for the viewer.
    ASSERT_TRUE(holdings::HoldingBook::openForViewer(&error)) << error.toStdString();

    home.write("Settings.ini", "[database]\npassword=\n");
    // The same database is refused once the password is empty, and the message names the settings
    // file and key.
    EXPECT_FALSE(holdings::HoldingBook::openForViewer(&error));
    EXPECT_TRUE(error.contains(AppSettings::path() + ", [database] password, is empty")) << error.toStdString();
}

// A holding database of another password says so, and that the holding download builds it anew.
TEST(EmptyPassword, TheHoldingViewerSaysADatabaseOfAnotherPasswordIsBuiltAnewByTheDownload)
{
    TempHome home;
    home.write("Param.txt", paramFileBytes("u", "p", "h", "012", "BR012", "ANDHERI"));
    writeHoldingFiles(home, {holdingLine()});
    ASSERT_TRUE(buildHolding(home).ok);

    // A non-empty password that differs from the one the database was built with.
    home.write("Settings.ini", "[database]\npassword=another\n");
    QString error;
    EXPECT_FALSE(holdings::HoldingBook::openForViewer(&error));
    // Each part is checked on its own, so a failure names the piece of the message that is
    // missing.
    for (const QString& part : {home.data() + "/HOLD012.mdb", AppSettings::path() + ", [database] password",
                                QStringLiteral("another password"), QStringLiteral("HOLDING, DOWNLOAD builds it anew")})
        EXPECT_TRUE(error.contains(part)) << error.toStdString() << "\n  lacks: " << part.toStdString();
}
