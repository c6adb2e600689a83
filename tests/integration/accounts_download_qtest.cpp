// From the head office's archive to the branch accounts database: a generated small branch on
// a local FTP server, fetched with START in the accounts download window and handed to the
// real build; then an archive with a broken line that must leave that database as it was.
#include "AccountsDbChecks.h"
#include "ExpectedFile.h"
#include "ServedBranch.h"
#include "WindowTest.h"

#include "accountsdb/AccountsTables.h"
#include "accountsdb/windows/AccountsDbForms.h"
#include "app/windows/ProgramHooks.h"
#include "platform/Db.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "samplegen/ArchiveWriter.h"
#include "samplegen/SampleBranch.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/TransferForms.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace vantora;
using forms::MsgBoxSeam;

namespace {

const QString kKey = QStringLiteral("tubrek");

samplegen::SampleOptions smallBranch(std::uint64_t seed)
{
    samplegen::SampleOptions o;
    o.clients = 12;
    o.lines = 400;
    o.seed = seed;
    return o;
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The fields of line `n` (1-based) of a generated input file.
QStringList fieldsOf(const QString& file, int n)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = f.readAll().split('\n');
    return QString::fromLatin1(lines.value(n - 1)).remove(QLatin1Char('\r')).split(QLatin1Char(','));
}

int64_t count(db::Database& db, const char* sql)
{
    db::Statement s = db.prepare(sql);
    return s.step() ? s.getInt(0) : -1;
}

// What a reader sees of the database: row counts and a few sums.
QStringList digest(const QString& path)
{
    db::Database db = db::Database::openExisting(path, kKey);
    QStringList out;
    for (const char* sql : {"SELECT COUNT(*) FROM ACMFAS", "SELECT COUNT(*) FROM TRANFAS",
                            "SELECT COUNT(*) FROM BR_CLIENT", "SELECT COUNT(*) FROM ACTYPE",
                            "SELECT TOTAL(CLB) FROM ACMFAS", "SELECT TOTAL(VAL) FROM TRANFAS",
                            "SELECT GROUP_CONCAT(ACNO) FROM (SELECT ACNO FROM ACMFAS ORDER BY rowid)"}) {
        db::Statement s = db.prepare(sql);
        out << (s.step() ? s.getText(0) : QStringLiteral("<none>"));
    }
    return out;
}

QStringList dataFiles()
{
    return QDir(Home::data()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class AccountsDownloadEndToEnd : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ServedBranch> served_;

    AccountsDownloadWindow& form2() { return forms::form<AccountsDownloadWindow>(); }

    bool pressStart()
    {
        if (!test::showForm(form2()))
            return false;
        test::key(Qt::Key_S, Qt::AltModifier);
        return true;
    }

    QString archiveOnServer() const { return served_->folderOnServer(); }
    const test::TempHome& home() const { return served_->home; }

private slots:
    void initTestCase()
    {
        registerTransferForms();
        installTransferHooks();
        accountsdb::registerAccountsDbForms();
        accountsdb::installAccountsBuilder();
        app::showSettingsNoticesInBoxes();
    }
    void init()
    {
        served_ = std::make_unique<test::ServedBranch>();
        QVERIFY2(served_->server.started(), qPrintable(served_->server.error()));
    }
    void cleanup() { served_.reset(); }

    void generatedBranchBecomesTheDatabase()
    {
        const QString generated = home().path(QStringLiteral("generated"));
        const samplegen::SampleSummary summary =
            samplegen::writeSampleArchive(smallBranch(3), fsPath(archiveOnServer()), fsPath(generated));
        MsgBoxSeam seam;
        const QDate dayBefore = QDate::currentDate();

        QVERIFY(pressStart());

        // An empty date field becomes the day of the build.
        const QStringList buildDays{dayBefore.toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate)};
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
        QVERIFY(!form2().isLoaded());
        // The input files and the archive are gone; only the database stays.
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("VANT012.mdb")});

        const QString path = Home::dataFile(QStringLiteral("VANT012.mdb"));
        db::Database db = db::Database::openExisting(path, kKey);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM ACMFAS"), summary.linesOf("ACMFAS.txt"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM TRANFAS"), summary.linesOf("TRANFAS.txt"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM BR_BILLTRANS"), summary.linesOf("BILLTRAN.txt"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM ACTYPE"), int64_t(6));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM OB"), int64_t(0));
        // Column rules: a trimmed name, ISO dates, no empty text.
        const QStringList first = fieldsOf(generated + QStringLiteral("/ACMFAS.txt"), 1);
        QVERIFY(first.size() > 9);
        db::Statement name = db.prepare("SELECT NAM, ASON FROM ACMFAS WHERE ACNO = ?1 AND SEGCODE = ?2");
        name.bind(1, first[2]).bind(2, first.value(17));
        QVERIFY(name.step());
        QCOMPARE(name.getText(0), first[3].trimmed());
        QCOMPARE(name.getText(1).left(10), first[9].left(10));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM ACMFAS WHERE ASON NOT GLOB "
                           "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"),
                 int64_t(0));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM CLIENT WHERE CLIENTDES = '' OR CLIENT = ''"), int64_t(0));

        // Every table, from its definition: each loaded one holds one row per line of its file,
        // with line 1 stored as its rules make it, and every column holds what its type and rule
        // allow; OB is there and empty; ACTYPE holds its seed rows.
        QStringList loadedFiles;
        QStringList problems;
        for (const loader::TableDef& t : accountsdb::accountsTables()) {
            const QString name = QString::fromStdString(t.name);
            problems << test::columnProblems(db, t);
            if (!t.loaded())
                continue;
            loadedFiles << QString::fromStdString(t.file).toLower();
            const auto lines = test::inputLines(generated, t.file);
            if (!lines) {
                problems << name + QStringLiteral(": no file ") + QString::fromStdString(t.file);
                continue;
            }
            const QString rowCount = QStringLiteral("SELECT COUNT(*) FROM %1").arg(test::ident(t.name));
            const int64_t rows = count(db, qPrintable(rowCount));
            if (lines->isEmpty() || rows != lines->size())
                problems << QStringLiteral("%1: %2 rows for %3 lines").arg(name).arg(rows).arg(lines->size());
            problems << test::firstLineProblems(db, t, generated, buildDays);
        }
        QVERIFY2(test::reportProblems(problems), "problems logged above");
        QStringList generatedFiles;
        for (const std::string& f : samplegen::inputFileNames())
            generatedFiles << QString::fromStdString(f).toLower();
        loadedFiles.sort();
        generatedFiles.sort();
        QCOMPARE(accountsdb::accountsTables().size(), size_t(18));
        QCOMPARE(loadedFiles.size(), 16);
        QCOMPARE(loadedFiles, generatedFiles);
        QVERIFY(db.tableExists("OB"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM OB"), int64_t(0));
        const loader::TableDef* actype = accountsdb::accountsTable(QStringLiteral("ACTYPE"));
        QVERIFY(actype && actype->seedRows.size() == 6);
        const QStringList seeds = test::seedProblems(db, *actype);
        QVERIFY2(test::reportProblems(seeds), "problems logged above");
        db.close();

        // Encrypted: without the key the file does not read as a database.
        QVERIFY(!test::fileBytes(path).startsWith("SQLite format 3"));
        bool refused = false;
        try {
            db::Database plain = db::Database::openExisting(path, QString());
            refused = count(plain, "SELECT COUNT(*) FROM sqlite_master") < 0;
        } catch (const db::Error&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void brokenArchiveLeavesTheDatabaseAsItWas()
    {
        samplegen::writeSampleArchive(smallBranch(3), fsPath(archiveOnServer()));
        {
            MsgBoxSeam seam;
            QVERIFY(pressStart());
            QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
        }
        const QString path = Home::dataFile(QStringLiteral("VANT012.mdb"));
        const QStringList before = digest(path);
        QCOMPARE(before[3], QStringLiteral("6"));

        // Another day's files, with line 5 of TRANFAS.txt broken in its first, numeric field.
        const QString files = home().path(QStringLiteral("second"));
        samplegen::writeSampleFiles(smallBranch(4), fsPath(files));
        {
            QFile f(files + QStringLiteral("/TRANFAS.txt"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QList<QByteArray> lines = f.readAll().split('\n');
            f.close();
            lines[4] = "12x" + lines[4].mid(lines[4].indexOf(','));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lines.join('\n'));
        }
        samplegen::writeArchive(fsPath(archiveOnServer() + QStringLiteral("/VANT012.zip")), fsPath(files),
                                samplegen::inputFileNames(), smallBranch(4).asOn);
        MsgBoxSeam seam;

        QVERIFY(pressStart());

        QCOMPARE(seam.boxes().size(), 2);
        const forms::MsgBoxCall& failure = seam.boxes()[1];
        QCOMPARE(failure.style, 16);
        QCOMPARE(failure.title, QStringLiteral("Error"));
        QVERIFY2(failure.text.contains(QStringLiteral("TRANFAS.txt line 5, field 1")), qPrintable(failure.text));
        QCOMPARE(digest(path), before);
        // The archive stays for another try; its unpacked files, unencrypted, go.
        QCOMPARE(dataFiles(), (QStringList{QStringLiteral("VANT012.mdb"), QStringLiteral("VANT012.zip")}));
        QVERIFY(form2().isVisible());
        QCOMPARE(form2().lblStatus()->text(), QStringLiteral("The database was not built."));
    }

    // Without a database password nothing is built: the box says where to set it, the database
    // and the archive stay as they were, and the unpacked files go.
    void anEmptyPasswordIsSaidAndChangesNothing()
    {
        samplegen::writeSampleArchive(smallBranch(3), fsPath(archiveOnServer()));
        {
            MsgBoxSeam seam;
            QVERIFY(pressStart());
            QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
        }
        const QString path = Home::dataFile(QStringLiteral("VANT012.mdb"));
        const QByteArray before = test::fileBytes(path);
        samplegen::writeSampleArchive(smallBranch(4), fsPath(archiveOnServer()));
        home().write(QStringLiteral("Settings.ini"), "[database]\npassword=\n");
        MsgBoxSeam seam;

        QVERIFY(pressStart());

        QCOMPARE(seam.boxes().size(), 2);
        const forms::MsgBoxCall& failure = seam.boxes()[1];
        QCOMPARE(failure.style, 16);
        QVERIFY2(failure.text.contains(AppSettings::path() + QStringLiteral(", [database] password, is empty")),
                 qPrintable(failure.text));
        QCOMPARE(test::fileBytes(path), before);
        QCOMPARE(dataFiles(), (QStringList{QStringLiteral("VANT012.mdb"), QStringLiteral("VANT012.zip")}));
        QCOMPARE(form2().lblStatus()->text(), QStringLiteral("The database was not built."));
    }

    // The clerk writes a new password and downloads: the build says the database was built with
    // another password and asks before it builds it anew. No leaves everything as it was; Yes
    // builds it with the new password and keeps the old file, as the box says.
    void aDatabaseOfAnotherPasswordIsBuiltAnewWhenTheClerkSaysSo()
    {
        samplegen::writeSampleArchive(smallBranch(3), fsPath(archiveOnServer()));
        {
            MsgBoxSeam seam;
            QVERIFY(pressStart());
        }
        const QString path = Home::dataFile(QStringLiteral("VANT012.mdb"));
        const QByteArray before = test::fileBytes(path);
        const QString written = QStringLiteral("pa,ss word@1");
        home().write(QStringLiteral("Settings.ini"), "[Database]\r\nPassword=" + written.toUtf8() + "\r\n");
        for (const int answer : {vbNo, vbYes}) {
            samplegen::writeSampleArchive(smallBranch(4), fsPath(archiveOnServer()));
            MsgBoxSeam seam;
            seam.setHandler([answer](const forms::MsgBoxCall& box) {
                return box.text.contains(QStringLiteral("already exists")) ? vbYes  // the archive a No kept
                       : box.style == vbYesNo                             ? answer // the question
                                                                          : 0;
            });

            QVERIFY(pressStart());

            const QList<forms::MsgBoxCall> boxes = seam.boxes();
            const auto question = std::find_if(boxes.begin(), boxes.end(), [](const forms::MsgBoxCall& b) {
                return b.text.contains(QStringLiteral("another password"));
            });
            QVERIFY2(question != boxes.end() && question + 1 != boxes.end(), qPrintable(seam.texts().join("\n")));
            QCOMPARE(question->style, vbYesNo);
            for (const QString& part : {path, AppSettings::path() + QStringLiteral(", [database] password"),
                                        QStringLiteral("built with another password"),
                                        QStringLiteral("VANT012.mdb.old")})
                QVERIFY2(question->text.contains(part), qPrintable(question->text + "\n  lacks: " + part));
            const forms::MsgBoxCall& after = *(question + 1);
            if (answer == vbNo) {
                QCOMPARE(after.style, 16);
                QCOMPARE(question + 2, boxes.end());
                QCOMPARE(test::fileBytes(path), before);
                QVERIFY(!QFile::exists(path + QStringLiteral(".old")));
                QVERIFY(dataFiles().contains(QStringLiteral("VANT012.zip")));
                QCOMPARE(form2().lblStatus()->text(), QStringLiteral("The database was not built."));
                QVERIFY(form2().unload()); // the clerk closes it and downloads again
            } else {
                QVERIFY2(after.text.contains(path + QStringLiteral(".old")), qPrintable(after.text));
                QCOMPARE(test::fileBytes(path + QStringLiteral(".old")), before);
                db::Database db = db::Database::openExisting(path, written);
                QCOMPARE(count(db, "SELECT COUNT(*) FROM ACTYPE"), int64_t{6});
                QVERIFY(!dataFiles().contains(QStringLiteral("VANT012.zip")));
            }
        }
    }

    // Settings.ini that turns unreadable while the program runs is said when it is found, in the
    // download that met it, and the build goes on with the password read before.
    void aSettingsFileThatTurnsUnreadableIsSaidAtOnce()
    {
        home().write(QStringLiteral("Settings.ini"), "[database]\npassword=pa,ss word@1\n");
        (void)AppSettings::load();
        samplegen::writeSampleArchive(smallBranch(3), fsPath(archiveOnServer()));
        home().write(QStringLiteral("Settings.ini"), QByteArray("[database]\npassword=x\n\0", 23));
        MsgBoxSeam seam;

        QVERIFY(pressStart());

        const QStringList texts = seam.texts();
        const auto said = std::count_if(texts.begin(), texts.end(), [](const QString& t) {
            return t.contains(AppSettings::path()) && t.contains(QStringLiteral("NUL bytes"));
        });
        QVERIFY2(said == 1, qPrintable(texts.join("\n")));
        db::Database db = db::Database::openExisting(Home::dataFile(QStringLiteral("VANT012.mdb")),
                                                     QStringLiteral("pa,ss word@1"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM ACTYPE"), int64_t{6});
    }

    // Yesterday's CLIENT.txt, left in DATA by a failed build, must never stand in for the one
    // today's archive lacks: the archive is refused before anything is unpacked.
    void archiveWithoutAFileIsRefusedAndNoLeftoverStandsIn()
    {
        samplegen::writeSampleArchive(smallBranch(3), fsPath(archiveOnServer()));
        {
            MsgBoxSeam seam;
            QVERIFY(pressStart());
        }
        const QString path = Home::dataFile(QStringLiteral("VANT012.mdb"));
        const QStringList before = digest(path);
        home().write(QStringLiteral("DATA/CLIENT.txt"), "C9,YESTERDAY'S CLIENT\r\n");

        const QString files = home().path(QStringLiteral("second"));
        samplegen::writeSampleFiles(smallBranch(4), fsPath(files));
        std::vector<std::string> names;
        for (const std::string& n : samplegen::inputFileNames()) {
            if (n != "CLIENT.txt")
                names.push_back(n);
        }
        samplegen::writeArchive(fsPath(archiveOnServer() + QStringLiteral("/VANT012.zip")), fsPath(files), names,
                                smallBranch(4).asOn);
        MsgBoxSeam seam;

        QVERIFY(pressStart());

        QCOMPARE(seam.boxes().size(), 2);
        QVERIFY2(seam.boxes()[1].text.contains(
                     QStringLiteral("The archive VANT012.zip was refused: it does not hold CLIENT.txt.")),
                 qPrintable(seam.boxes()[1].text));
        QCOMPARE(form2().lblStatus()->text(), QStringLiteral("The archive could not be unpacked."));
        QCOMPARE(digest(path), before);
        // Nothing of the refused archive was unpacked.
        QCOMPARE(dataFiles(), (QStringList{QStringLiteral("CLIENT.txt"), QStringLiteral("VANT012.mdb"),
                                           QStringLiteral("VANT012.zip")}));
    }

    // Entries that no build reads never reach DATA, a second Param.txt least of all.
    void entriesNoBuildReadsStayOut()
    {
        const QString files = home().path(QStringLiteral("files"));
        samplegen::writeSampleFiles(smallBranch(5), fsPath(files));
        home().write(QStringLiteral("files/NOTES.txt"), "a note from the head office\r\n");
        home().write(QStringLiteral("files/Param.txt"), "USER_NAME another\r\n");
        std::vector<std::string> names = samplegen::inputFileNames();
        names.push_back("NOTES.txt");
        names.push_back("Param.txt");
        served_->server.mkdir(QStringLiteral("BR012"));
        samplegen::writeArchive(fsPath(archiveOnServer() + QStringLiteral("/VANT012.zip")), fsPath(files), names,
                                smallBranch(5).asOn);
        MsgBoxSeam seam;

        QVERIFY(pressStart());

        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
        QVERIFY(!form2().isLoaded()); // built
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("VANT012.mdb")});
    }
};

QTEST_MAIN(AccountsDownloadEndToEnd)
#include "accounts_download_qtest.moc"
