// From the head office's holding and receipt archives to their databases: a generated branch
// on a local FTP server, fetched through the download windows and handed to the real builds.
#include "AccountsDbChecks.h"
#include "ServedBranch.h"
#include "WindowTest.h"

#include "holdings/HoldingTable.h"
#include "holdings/ReceiptTables.h"
#include "holdings/windows/ClientSearchWindow.h"
#include "holdings/windows/HoldingsForms.h"
#include "platform/Db.h"
#include "platform/Home.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "samplegen/ArchiveWriter.h"
#include "samplegen/SampleBranch.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/LauncherMenu.h"
#include "transfer/windows/TransferForms.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace vantora;
using forms::MsgBoxSeam;

namespace {

// The key each test passes to Database::openExisting to reopen the database a download built.
const QString kKey = QStringLiteral("tubrek");

// Every call returns the same options: 12 clients, 400 lines, seed 5.
// valuesLeftEmptyAreReportedAndTheFilesKept reuses its asOn when it rebuilds the archive, so the
// new archive keeps the date that serve gave the first one.
samplegen::SampleOptions smallBranch()
{
    samplegen::SampleOptions o;
    o.clients = 12;
    o.lines = 400;
    o.seed = 5;
    return o;
}

// QFile::encodeName gives the path in the file system's local 8-bit encoding, so std::filesystem
// receives those bytes rather than the QString's UTF-16.
std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Sorted by name and including hidden files, so a hidden leftover in the data folder also breaks
// the exact-list comparisons; directories are not listed.
QStringList dataFiles()
{
    return QDir(Home::data()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// An unopenable file gives an empty array rather than a failure, so a missing database only shows
// up in the comparison that uses it.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The date captured before the download and today's date, so a run that crosses midnight still has
// the build's day among the two.
QStringList buildDays(const QDate& before)
{
    return {before.toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate)};
}

// The problems of one built table: its columns, and its rows against its file's lines.
QStringList tableProblems(db::Database& db, const loader::TableDef& t, const QString& dir, const QStringList& days)
{
    // Columns are checked for every table; rows are compared with file lines only for loaded
    // tables, since only they are filled from a file.
    QStringList problems = test::columnProblems(db, t);
    if (t.loaded())
        problems << test::rowsMatchLines(db, t, dir, days);
    return problems;
}

} // namespace

class HoldingReceiptDownloadEndToEnd : public QObject {
    Q_OBJECT

private:
    // Recreated in init and reset in cleanup, so each test function gets its own server and home;
    // the helpers below are valid only between those two calls.
    std::unique_ptr<test::ServedBranch> served_;

    QString folderOnServer() const { return served_->folderOnServer(); }
    QString generated() const { return served_->home.path(QStringLiteral("generated")); }

    // Writes the chosen archives into the server's folder and the plain files under generated(),
    // which the checks compare the built database against; the first flag is always false here.
    samplegen::SampleSummary serve(bool holding, bool receipt)
    {
        return samplegen::writeSampleArchives(smallBranch(), fsPath(folderOnServer()), {false, holding, receipt},
                                              fsPath(generated()));
    }

    LauncherMenu& holdingLauncher()
    {
        // The form registered as frmHoldingDownload, cast and dereferenced.
        return *qobject_cast<LauncherMenu*>(forms::formByName(QStringLiteral("frmHoldingDownload")));
    }

    // HOLDING, DOWNLOAD, START, as branch staff do it.
    bool downloadHoldings()
    {
        if (!test::showForm(holdingLauncher()))
            return false;
        test::key(Qt::Key_D, Qt::AltModifier);
        auto& driver = forms::form<HoldingDownloadWindow>();
        // The driver must be visible and active before Alt+S, or the key would reach the launcher
        // instead. A true result means only that the keys were sent; each test checks the outcome
        // itself.
        if (!driver.isVisible() || !test::activate(driver.root()))
            return false;
        test::key(Qt::Key_S, Qt::AltModifier);
        return true;
    }

    // The receipt driver's START: no menu leads to it.
    bool downloadReceipts()
    {
        if (!test::showForm(forms::form<ReceiptDownloadWindow>()))
            return false;
        test::key(Qt::Key_S, Qt::AltModifier);
        return true;
    }

private slots:
    void initTestCase()
    {
        registerTransferForms();
        installTransferHooks();
        holdings::registerHoldingsForms();
        holdings::installHoldingBuilders();
    }
    void init()
    {
        // A fresh server per test; QVERIFY2 fails the test with the server's own error text when
        // it did not start.
        served_ = std::make_unique<test::ServedBranch>();
        QVERIFY2(served_->server.started(), qPrintable(served_->server.error()));
    }
    void cleanup() { served_.reset(); }

    void generatedHoldingArchiveBecomesTheDatabase()
    {
        const samplegen::SampleSummary summary = serve(true, false);
        // The seam records every message box from here on; before is taken ahead of the download
        // for buildDays.
        MsgBoxSeam seam;
        const QDate before = QDate::currentDate();

        QVERIFY(downloadHoldings());

        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
        QVERIFY(!forms::form<HoldingDownloadWindow>().isLoaded()); // a completed run closes the driver
        QVERIFY(holdingLauncher().button("cmdView")->isEnabled());
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("HOLD012.mdb")});
        db::Database db = db::Database::openExisting(Home::dataFile(QStringLiteral("HOLD012.mdb")), kKey);
        const loader::TableDef table = holdings::holdingTable(QStringLiteral("012"));
        // More lines than the 12 clients, so some client has more than one holding.
        QVERIFY(summary.holdingLines > 12);
        const QStringList problems = tableProblems(db, table, generated(), buildDays(before));
        QVERIFY2(test::reportProblems(problems), "problems logged above");
        // Line 1 as the viewer will read it: a whole client id, the time of five digits as hh:mm:ss.
        const QStringList first = QString::fromLatin1(bytesOf(generated() + QStringLiteral("/HOLD012.txt")).split('\r').first())
                                      .split(QLatin1Char(','));
        // 18 fields, with field 7 a five-digit time.
        QCOMPARE(first.size(), 18);
        QCOMPARE(first[7].size(), 5);
        db::Statement s = db.prepare("SELECT typeof(Client_Id), Client_Id, Name, time, date, fas_bal FROM HOLD012 "
                                     "ORDER BY rowid LIMIT 1");
        QVERIFY(s.step());
        // The id must be stored as an integer, not as the text from the file.
        QCOMPARE(s.getText(0), QStringLiteral("integer"));
        QCOMPARE(s.getText(1), first[1]);
        QCOMPARE(s.getText(2), first[0]);
        // Field 7 as hh:mm:ss: for 93015 the code builds "0" + "9" + ":" + "30" + ":" + "15",
        // giving "09:30:15".
        QCOMPARE(s.getText(3), QStringLiteral("0%1:%2:%3").arg(first[7].left(1), first[7].mid(1, 2), first[7].mid(3)));
        QCOMPARE(s.getText(4), first[6]);
        QCOMPARE(s.getDouble(5), first[10].toDouble());
        db.close();

        // VIEW HOLDING opens the viewer; the first client of the id list shows with its holdings.
        QVERIFY(test::activate(holdingLauncher().root()));
        test::key(Qt::Key_V, Qt::AltModifier);
        auto& viewer = forms::form<holdings::ClientSearchWindow>();
        QVERIFY(viewer.isVisible());
        QVERIFY(test::activate(viewer.root()));
        // Down selects the first client in Combo2. The balance shows with two decimals, so a field
        // 10 of 1234.5 reads "1234.50".
        test::key(Qt::Key_Down);
        QCOMPARE(viewer.Combo2->currentText(), first[0]);
        QCOMPARE(viewer.lblFasBal->text(), QString::number(first[10].toDouble(), 'f', 2));
        QCOMPARE(viewer.lblDrCr->text(), first[11]);
        QVERIFY(viewer.ClientGrid->rows() > 0);
        // Viewing adds no box to the earlier "Connected".
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
    }

    void generatedReceiptArchiveBecomesTheDatabase()
    {
        serve(false, true);
        MsgBoxSeam seam;
        const QDate before = QDate::currentDate();

        QVERIFY(downloadReceipts());

        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("RCPT012.mdb")});
        const QString path = Home::dataFile(QStringLiteral("RCPT012.mdb"));
        db::Database db = db::Database::openExisting(path, kKey);
        // Every table: its columns as defined, each loaded one row for row as its file's lines.
        QStringList problems;
        QStringList tables;
        for (const loader::TableDef& t : holdings::receiptTables()) {
            tables << QString::fromStdString(t.name);
            // The receipt files sit in their own receipt folder under generated().
            problems << tableProblems(db, t, generated() + QStringLiteral("/receipt"), buildDays(before));
            // Tables without a file must still exist and be empty; countOf also receives the
            // problem list.
            if (!t.loaded() && test::countOf(db, QStringLiteral("SELECT COUNT(*) FROM ") + test::ident(t.name), problems) != 0)
                problems << QString::fromStdString(t.name) + QStringLiteral(" should be empty");
        }
        QVERIFY2(test::reportProblems(problems), "problems logged above");
        // Fourteen tables must come out of receiptTables.
        QCOMPARE(tables.size(), 14);
        QVERIFY(!bytesOf(path).contains("ACCTS1")); // the users and their passwords are encrypted
    }

    void secondDownloadAsksBeforeReplacingTheDatabase()
    {
        serve(true, false);
        {
            MsgBoxSeam seam;
            // The first download runs in its own scope, so its seam is gone before the second one
            // records.
            QVERIFY(downloadHoldings());
        }
        const QString path = Home::dataFile(QStringLiteral("HOLD012.mdb"));
        const QByteArray before = bytesOf(path);

        // This seam answers the overwrite question with No.
        MsgBoxSeam seam; // No to the question
        QVERIFY(downloadHoldings());

        QCOMPARE(seam.texts(), (QStringList{QStringLiteral("Connected"),
                                            QStringLiteral("File Already exists!!!\r\nWant to Override?")}));
        QCOMPARE(seam.boxes()[1].style, 4);
        QCOMPARE(seam.boxes()[1].title, QStringLiteral("Confirmation"));
        // Refusing leaves the earlier database byte for byte as it was.
        QCOMPARE(bytesOf(path), before);
        // The archive stays; the unpacked file, unencrypted, goes with the build not made.
        QCOMPARE(dataFiles(), (QStringList{QStringLiteral("HOLD012.mdb"), QStringLiteral("HOLD012.zip")}));
        QVERIFY(holdingLauncher().button("cmdView")->isEnabled());
    }

    void valuesLeftEmptyAreReportedAndTheFilesKept()
    {
        serve(true, false);
        // Line 3's quantity is no number.
        const QString file = generated() + QStringLiteral("/HOLD012.txt");
        QList<QByteArray> lines = bytesOf(file).split('\n');
        QList<QByteArray> fields = lines[2].split(',');
        fields[4] = "12x";
        lines[2] = fields.join(',');
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lines.join('\n'));
        }
        // The archive is rebuilt from the edited file with the same asOn, so only that one value
        // differs from a normal run.
        samplegen::writeArchive(fsPath(folderOnServer() + QStringLiteral("/HOLD012.zip")), fsPath(generated()),
                                {"HOLD012.txt"}, smallBranch().asOn);
        MsgBoxSeam seam;

        QVERIFY(downloadHoldings());

        // Two boxes: "Connected" first, then the warning.
        QCOMPARE(seam.boxes().size(), 2);
        const forms::MsgBoxCall& warning = seam.boxes()[1];
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        for (const char* part : {"1 value could not be stored", "HOLD012.txt line 3, field 5 (qty): \"12x\" is not a number",
                                 "HOLD012.txt and HOLD012.zip are kept."})
            QVERIFY2(warning.text.contains(QString::fromLatin1(part)), qPrintable(warning.text));
        QCOMPARE(dataFiles(), (QStringList{QStringLiteral("HOLD012.mdb"), QStringLiteral("HOLD012.txt"),
                                           QStringLiteral("HOLD012.zip")}));
        db::Database db = db::Database::openExisting(Home::dataFile(QStringLiteral("HOLD012.mdb")), kKey);
        // OFFSET 2 selects the third row, the edited line. Its qty is stored as NULL while the
        // rest of the row, such as Name, is still filled.
        db::Statement s = db.prepare("SELECT quote(qty), Name FROM HOLD012 ORDER BY rowid LIMIT 1 OFFSET 2");
        QVERIFY(s.step());
        QCOMPARE(s.getText(0), QStringLiteral("NULL"));
        QVERIFY(!s.isNull(1));
    }
};

// QTEST_MAIN runs the slots in order, with init and cleanup around each test function.
QTEST_MAIN(HoldingReceiptDownloadEndToEnd)
#include "holding_receipt_download_qtest.moc"
