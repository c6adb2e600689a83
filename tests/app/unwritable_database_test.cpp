// A database the program cannot write or open (a read-only file, a folder of its name, a
// read-only DATA folder) is said by its path and the reason wherever the clerk meets it: the
// three builds as the downloads run them, FAS's open and its ledger, the holding viewer. Nothing
// in DATA changes.
#include "DbRows.h"
#include "RefusedFolder.h"
#include "TableLines.h"
#include "TempHome.h"
#include "accountsdb/AccountsBuilder.h"
#include "accountsdb/AccountsTables.h"
#include "app/core/SegmentMenuLoad.h"
#include "holdings/HoldingBook.h"
#include "holdings/HoldingBuild.h"
#include "holdings/HoldingTable.h"
#include "holdings/ReceiptBuild.h"
#include "holdings/ReceiptTables.h"
#include "reports/ledger/LedgerRequest.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vantora;
using namespace vantora::test;

namespace {

const QStringList kDatabases{"VANT012.mdb", "HOLD012.mdb", "RCPT012.mdb"};

// The input files of the three builds and their archives, as a download leaves them. The
// receipt archive's ACMFAS.txt stands in for the accounts one: a refused build reads no file.
void writeInputs(const TempHome& home)
{
    TableFiles(accountsdb::accountsTables()).write(home.data());
    writeArchiveStandIn(home.data() + "/VANT012.zip");
    writeLines(home.data() + "/HOLD012.txt", {plainLine(holdings::holdingTable("012"))});
    writeArchiveStandIn(home.data() + "/HOLD012.zip");
    TableFiles(holdings::receiptTables()).write(home.data());
    writeArchiveStandIn(home.data() + "/RCPT012.zip");
}

holdings::AskYesNo yes()
{
    return [](const QString&, const QString&) { return true; };
}

// The three databases built as the downloads build them, each from its own files.
void buildAll(const TempHome& home)
{
    TableFiles(accountsdb::accountsTables()).write(home.data());
    ASSERT_TRUE(accountsdb::makeVantMdb().ok);
    writeLines(home.data() + "/HOLD012.txt", {plainLine(holdings::holdingTable("012"))});
    ASSERT_TRUE(holdings::importToMdb("012", yes()).ok);
    TableFiles(holdings::receiptTables()).write(home.data());
    ASSERT_TRUE(holdings::makeRcptMdb(yes()).ok);
}

// Every entry of DATA with its bytes (a folder's as empty).
QMap<QString, QByteArray> dataBytes(const TempHome& home)
{
    QMap<QString, QByteArray> bytes;
    for (const QString& name : dataFiles(home))
        bytes[name] = fileBytes(home.data() + "/" + name);
    return bytes;
}

// What stands in the way, made for the test's run and undone after it (so the home can go).
struct Obstacle {
    const char* name;
    std::function<std::shared_ptr<void>(const TempHome&)> make;
    // What the clerk is told of the database at `path` in the folder `data`.
    std::function<QString(const QString& path, const QString& data)> said;
    bool opens; // FAS and the holding viewer open it (to read); the writes are refused
};

std::shared_ptr<void> readOnlyFiles(const TempHome& home)
{
    for (const QString& name : kDatabases)
        QFile::setPermissions(home.data() + "/" + name, QFile::ReadOwner);
    return std::make_shared<NoPermissionOverride>();
}

std::shared_ptr<void> folders(const TempHome& home)
{
    for (const QString& name : kDatabases) {
        QFile::remove(home.data() + "/" + name);
        QDir().mkdir(home.data() + "/" + name);
    }
    return {};
}

std::shared_ptr<void> readOnlyData(const TempHome& home)
{
    return std::make_shared<RefusedFolder>(home.data());
}

const Obstacle kObstacles[] = {
    {"a read-only database file", readOnlyFiles,
     [](const QString& path, const QString&) {
         return QStringLiteral("The database %1 cannot be written: it is read-only (mode 0400).").arg(path);
     },
     true},
    {"a folder of the database's name", folders,
     [](const QString& path, const QString&) {
         return QStringLiteral("The database %1 is a folder, not a database file.").arg(path);
     },
     false},
    {"a read-only DATA folder", readOnlyData,
     [](const QString& path, const QString& data) {
         return QStringLiteral("The database %1 cannot be written: its folder %2 is read-only (mode 0500).")
             .arg(path, data);
     },
     true},
};

} // namespace

TEST(UnwritableDatabase, IsNamedWithTheReasonWhereverTheClerkMeetsIt)
{
    for (const Obstacle& o : kObstacles) {
        SCOPED_TRACE(o.name);
        TempHome home;
        home.write("Param.txt", paramFileBytes("u", "p", "h", "012", "BR012", "ANDHERI"));
        buildAll(home);
        writeInputs(home);
        const auto said = [&](const char* name) { return o.said(home.data() + "/" + name, home.data()); };
        BuildResult built[3];
        SegmentMenuLoadOutcome fas;
        reports::LedgerResult ledger;
        std::optional<holdings::HoldingBook> viewer;
        QString viewerError;
        QMap<QString, QByteArray> before;
        {
            const std::shared_ptr<void> obstacle = o.make(home);
            before = dataBytes(home);
            built[0] = accountsdb::makeVantMdb({}, yes());
            built[1] = holdings::importToMdb("012", yes());
            built[2] = holdings::makeRcptMdb(yes());
            WorkingState state;
            fas = loadSegmentMenu(state, Version{1, 0, 1});
            if (fas.opened)
                ledger = reports::runLedgerRequest(state.BranchConn, {"X1", "N", QDate(2024, 1, 1), QDate(2024, 3, 31),
                                                                      home.path("ledger.txt")});
            viewer = holdings::HoldingBook::openForViewer(&viewerError);
            EXPECT_EQ(dataBytes(home), before);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(built[i].ok);
            EXPECT_EQ(built[i].message, kDatabases[i] + " was not changed: " + said(qPrintable(kDatabases[i])))
                << built[i].message.toStdString();
        }
        EXPECT_EQ(fas.opened, o.opens) << (fas.message ? fas.message->text.toStdString() : "");
        EXPECT_EQ(viewer.has_value(), o.opens) << viewerError.toStdString();
        if (o.opens) {
            EXPECT_EQ(ledger.outcome, reports::LedgerResult::Failed);
            EXPECT_EQ(ledger.message, said("VANT012.mdb"));
        } else {
            ASSERT_TRUE(fas.message);
            EXPECT_TRUE(fas.message->text.contains(said("VANT012.mdb"))) << fas.message->text.toStdString();
            EXPECT_EQ(viewerError, said("HOLD012.mdb"));
        }
    }
}
