// A box left standing during a download breaks nothing: the clerk answers the "Connected" box
// long after the connect time-out, or after the server has closed the session left idle, or the
// question about the archive already here after that, and the download goes on to the database,
// for the accounts, holding and receipt archives alike.
#include "DownloadWindows.h"
#include "ServedBranch.h"
#include "WindowTest.h"

#include "platform/Db.h"
#include "platform/Home.h"
#include "platform/forms/MsgBox.h"
#include "samplegen/SampleBranch.h"
#include "transfer/ftp/CurlLink.h"

#include <QDir>
#include <QTest>

#include <utility>

using namespace vantora;
using forms::MsgBoxSeam;

namespace {

// The key passed to openExisting when the test opens the database the download built.
const QString kKey = QStringLiteral("tubrek");
// Shortened, so that a box stands longer than it without making the test long.
constexpr long kConnectSeconds = 2;
// Given to the test server as its idle time for the two cases where a box stands until the server
// drops the session.
constexpr int kIdleSeconds = 2;

// Which box the clerk leaves standing, and until when.
enum class Standing {
    ConnectedPastTheConnectTimeOut,
    ConnectedUntilTheServerDrops,
    QuestionUntilTheServerDrops, // "... already exists, download anyway?", answered Yes
};

samplegen::SampleOptions smallBranch()
{
    samplegen::SampleOptions o;
    o.clients = 12;
    o.lines = 400;
    o.seed = 7;
    return o;
}

QStringList dataFiles()
{
    return QDir(Home::data()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

int tablesOf(const QString& path)
{
    db::Database db = db::Database::openExisting(path, kKey);
    db::Statement s = db.prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
    // Counts the tables in the opened database, or gives -1 when the query yields no row.
    return s.step() ? static_cast<int>(s.getInt(0)) : -1;
}

} // namespace

// Registering both enums as metatypes lets addColumn and QFETCH carry them as data-driven columns.
Q_DECLARE_METATYPE(ArchiveKind)
Q_DECLARE_METATYPE(Standing)

class DownloadBoxStanding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::registerDownloadsAndBuilders(); }
    // Resets the link time-outs after each row, so the shortened ones set in the test body do not
    // reach later rows or tests.
    void cleanup() { ftp::setLinkTimeouts({}); }

    void theDownloadGoesOnWhenTheBoxIsAnswered_data()
    {
        QTest::addColumn<ArchiveKind>("kind");
        QTest::addColumn<Standing>("standing");
        const std::pair<const char*, ArchiveKind> kinds[] = {
            {"FAS", ArchiveKind::Accounts}, {"HOLDING", ArchiveKind::Holding}, {"RECEIPT", ArchiveKind::Receipt}};
        // Each archive kind gets all three standing cases, so the table has nine rows.
        for (const auto& [name, kind] : kinds) {
            QTest::addRow("%s, Connected past the connect time-out", name)
                << kind << Standing::ConnectedPastTheConnectTimeOut;
            QTest::addRow("%s, Connected until the server drops the session", name)
                << kind << Standing::ConnectedUntilTheServerDrops;
            QTest::addRow("%s, download anyway until the server drops the session", name)
                << kind << Standing::QuestionUntilTheServerDrops;
        }
    }

    void theDownloadGoesOnWhenTheBoxIsAnswered()
    {
        QFETCH(ArchiveKind, kind);
        QFETCH(Standing, standing);
        test::FtpServer::Options options;
        // The past-the-time-out case keeps the server's default idle setting, so that case is
        // about the connect time-out alone.
        if (standing != Standing::ConnectedPastTheConnectTimeOut)
            options.idleSeconds = kIdleSeconds;
        test::ServedBranch served(options);
        QVERIFY2(served.server.started(), qPrintable(served.server.error()));
        // Only the archive of the kind under test is written; the three flags are in the order
        // accounts, holding, receipt.
        samplegen::writeSampleArchives(smallBranch(), test::fsPath(served.folderOnServer()),
                                       {kind == ArchiveKind::Accounts, kind == ArchiveKind::Holding,
                                        kind == ArchiveKind::Receipt});
        const QString archive = *archiveFileName(kind, QStringLiteral("012"));
        // A file already in DATA under the archive's name is what makes the program ask whether to
        // download anyway.
        if (standing == Standing::QuestionUntilTheServerDrops)
            served.home.write(QStringLiteral("DATA/") + archive, "an archive an earlier run left");
        // The first value is the shortened connect time-out; a box then stands longer than it.
        ftp::setLinkTimeouts({kConnectSeconds, 60, 120});
        const bool questionStands = standing == Standing::QuestionUntilTheServerDrops;
        bool stood = false;
        MsgBoxSeam seam;
        seam.setHandler([&](const forms::MsgBoxCall& box) {
            const bool question = box.style == vbYesNo;
            // Only the first box of the chosen kind stands (the Yes/No question, or else the first
            // other box); every other box gets 0 at once.
            if (question != questionStands || stood)
                return 0;
            stood = true;
            if (standing == Standing::ConnectedPastTheConnectTimeOut)
                QTest::qWait(static_cast<int>(kConnectSeconds + 1) * 1000);
            else if (!served.server.waitForDroppedSession())
                qWarning("the server did not drop the idle session");
            // Yes answers the download-anyway question; OK closes the Connected box.
            return question ? vbYes : vbOK;
        });

        DownloadWindow& window = test::downloadWindowOf(kind);
        QVERIFY(test::showForm(window));
        // Alt+S starts the download; the checks below read its outcome as soon as the key returns.
        test::key(Qt::Key_S, Qt::AltModifier);

        QVERIFY(stood);
        const QStringList texts = seam.texts();
        // Connected, plus the question when it stands, so 2 or 1 texts; all texts are joined into
        // the failure message.
        QVERIFY2(texts.size() == (questionStands ? 2 : 1), qPrintable(texts.join(QStringLiteral(" | "))));
        QCOMPARE(texts.first(), QStringLiteral("Connected"));
        if (questionStands)
            QVERIFY2(texts.last().endsWith(QStringLiteral("already exists, download anyway?")),
                     qPrintable(texts.last()));
        QVERIFY(!window.isLoaded()); // a completed run closes its window
        const QString database = archiveWord(kind) + QStringLiteral("012.mdb");
        // The data folder must hold the database alone, so neither the downloaded archive nor the
        // one written beforehand is left there.
        QCOMPARE(dataFiles(), QStringList{database});
        // More than zero tables shows the database was built; -1 from tablesOf would fail here
        // too.
        QVERIFY(tablesOf(Home::dataFile(database)) > 0);
    }
};

QTEST_MAIN(DownloadBoxStanding)
#include "download_box_standing_qtest.moc"
