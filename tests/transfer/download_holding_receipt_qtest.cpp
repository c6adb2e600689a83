// The holding and receipt download windows: their design, the archive word in their texts,
// the branch code they keep for the holding build, and the launcher's VIEW button that a run
// reaching the build sets from the database file.
#include "FtpServer.h"
#include "WindowHome.h"
#include "WindowTest.h"
#include "download_WindowFixture.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/LauncherMenu.h"
#include "transfer/windows/TransferForms.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vantora;
using forms::MsgBoxSeam;
using test::BuilderProbe;

namespace {

// Tests the holding and receipt download windows, which share DownloadWindow and differ in form
// name, caption, size, the archive word in their file names, and whether Line1 and Line2 exist.
// driverOf and launcherOf map an ArchiveKind to the registered driver window and to the launcher
// menu whose DOWNLOAD key opens it. Each run uses an FtpServer with the branch folder BR012, a
// Param.txt written by writeParam, and a BuilderProbe that counts build calls for the kind under
// test. After a run that reaches the build, the launcher's VIEW button is enabled exactly when the
// database file exists in DATA. A run that stops earlier leaves VIEW as it was.
DownloadWindow& driverOf(ArchiveKind kind)
{
    if (kind == ArchiveKind::Holding)
        return forms::form<HoldingDownloadWindow>();
    return forms::form<ReceiptDownloadWindow>();
}

// Any kind other than Holding maps to the receipt launcher, matching driverOf.
LauncherMenu& launcherOf(ArchiveKind kind)
{
    return test::launcherNamed(kind == ArchiveKind::Holding ? QStringLiteral("frmHoldingDownload")
                                                            : QStringLiteral("frmRecDownload"));
}

} // namespace

class HoldingReceiptDownloadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WindowHome> home_;

private slots:
    void initTestCase()
    {
        registerTransferForms();
        installTransferHooks();
        test::registerStandIn(QStringLiteral("frmMain"));
    }
    void init() { home_ = std::make_unique<test::WindowHome>(); }
    void cleanup() { home_.reset(); }

    void designOfTheWindows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("lines");
        QTest::newRow("holding") << int(ArchiveKind::Holding) << QStringLiteral("frmDownloadHolding")
                                 << QStringLiteral("Holding File Download") << 1875 << 5685 << false;
        QTest::newRow("receipt") << int(ArchiveKind::Receipt) << QStringLiteral("frmDownloadRec")
                                 << QStringLiteral("Receipt File Download") << 1575 << 5640 << true;
    }
    void designOfTheWindows()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(bool, lines);
        DownloadWindow& f = driverOf(ArchiveKind(kind));
        // The registry's lookup by name must return the very same object as the lookup by type.
        QVERIFY(forms::formByName(name) == &f);
        QVERIFY(test::showForm(f));
        QCOMPARE(f.caption(), caption);
        QCOMPARE(f.heightTwips(), height);
        QCOMPARE(f.widthTwips(), width);
        QCOMPARE(f.cmdStart()->text(), QStringLiteral("&START"));
        QCOMPARE(f.cmdExit()->text(), QStringLiteral("E&XIT"));
        QCOMPARE(f.root()->findChild<QFrame*>(QStringLiteral("Line1")) != nullptr, lines);
        QCOMPARE(f.root()->findChild<QFrame*>(QStringLiteral("Line2")) != nullptr, lines);
    }

    void questionNamesTheArchive_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("archive");
        QTest::newRow("holding") << int(ArchiveKind::Holding) << QStringLiteral("HOLD012.zip");
        QTest::newRow("receipt") << int(ArchiveKind::Receipt) << QStringLiteral("RCPT012.zip");
    }
    void questionNamesTheArchive()
    {
        QFETCH(int, kind);
        QFETCH(QString, archive);
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        server.put(QStringLiteral("BR012/") + archive, "remote");
        test::writeParam(*home_, server.address());
        home_->write(QStringLiteral("DATA/") + archive, "local");
        BuilderProbe builder{ArchiveKind(kind)};
        MsgBoxSeam seam; // No to the question

        DownloadWindow& f = driverOf(ArchiveKind(kind));
        QVERIFY(test::showForm(f));
        test::key(Qt::Key_S, Qt::AltModifier);

        // The first run box comes first and the question second; only the start and end of the
        // question are fixed, because the date between them follows the local file's time.
        QCOMPARE(seam.boxes().size(), 2);
        QVERIFY2(seam.boxes()[1].text.startsWith(QStringLiteral("File ") + archive + QStringLiteral(" Dated: ")),
                 qPrintable(seam.boxes()[1].text));
        QVERIFY(seam.boxes()[1].text.endsWith(QStringLiteral(" already exists, download anyway?")));
        QCOMPARE(builder.calls, 0);
        QCOMPARE(test::readAll(Home::dataFile(archive)), QByteArray("local"));
        // Only the holding window keeps DownloadBranch; it is set to the branch's three digits
        // even when the run stops at the question.
        if (ArchiveKind(kind) == ArchiveKind::Holding)
            QCOMPARE(forms::form<HoldingDownloadWindow>().DownloadBranch, QStringLiteral("012"));
    }

    void viewButtonFollowsTheDatabase_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("builds");
        QTest::newRow("holding built") << int(ArchiveKind::Holding) << true;
        QTest::newRow("holding build failed") << int(ArchiveKind::Holding) << false;
        QTest::newRow("receipt built") << int(ArchiveKind::Receipt) << true;
        QTest::newRow("receipt build failed") << int(ArchiveKind::Receipt) << false;
    }
    void viewButtonFollowsTheDatabase()
    {
        QFETCH(int, kind);
        QFETCH(bool, builds);
        const ArchiveKind k = ArchiveKind(kind);
        // The kind's word prefixes every file name here, so the remote archive, its text file and
        // the database all read word + 012.
        const QString word = archiveWord(k);
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        server.put(QStringLiteral("BR012/") + word + QStringLiteral("012.zip"),
                   test::archiveOf(*home_, {{word.toLatin1() + "012.txt", "A1,NAME\r\n"}}));
        test::writeParam(*home_, server.address());
        BuilderProbe builder(k);
        if (builds) {
            // The action runs during the build call and writes the database file that VIEW depends
            // on.
            builder.action = [&] { home_->write(QStringLiteral("DATA/") + word + QStringLiteral("012.mdb"), "db"); };
        } else {
            // A failed build writes no database, so VIEW must stay disabled.
            builder.outcome = {false, QStringLiteral("The build stopped."), {}};
        }
        MsgBoxSeam seam;

        LauncherMenu& launcher = launcherOf(k);
        QVERIFY(test::showForm(launcher));
        QVERIFY(!launcher.button("cmdView")->isEnabled());
        test::key(Qt::Key_D, Qt::AltModifier); // DOWNLOAD opens the driver; the launcher stays
        DownloadWindow& driver = driverOf(k);
        QVERIFY(driver.isVisible());
        QVERIFY(launcher.isVisible());
        // The driver is activated so that Alt+S reaches its START and not the launcher.
        QVERIFY(test::activate(driver.root()));
        test::key(Qt::Key_S, Qt::AltModifier);

        QCOMPARE(builder.calls, 1);
        QVERIFY(launcher.isLoaded());
        QCOMPARE(launcher.button("cmdView")->isEnabled(), builds);
        QCOMPARE(driver.isLoaded(), !builds); // a completed run closes the driver
        if (k == ArchiveKind::Holding)
            QCOMPARE(forms::form<HoldingDownloadWindow>().DownloadBranch, QStringLiteral("012"));
    }

    void runEndingEarlyLeavesTheViewButton()
    {
        // A database from before, and a run that ends at the missing archive: VIEW stays on.
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        // An empty branch folder lets the run find the folder but no archive in it.
        server.mkdir(QStringLiteral("BR012"));
        test::writeParam(*home_, server.address());
        home_->write(QStringLiteral("DATA/HOLD012.mdb"), "db");
        BuilderProbe builder(ArchiveKind::Holding);
        MsgBoxSeam seam;
        LauncherMenu& launcher = launcherOf(ArchiveKind::Holding);
        QVERIFY(test::showForm(launcher));
        QVERIFY(launcher.button("cmdView")->isEnabled());
        // The database is removed after the launcher has enabled VIEW, so a run that reset VIEW
        // from the file would now disable it.
        QFile::remove(Home::dataFile(QStringLiteral("HOLD012.mdb")));

        DownloadWindow& driver = driverOf(ArchiveKind::Holding);
        QVERIFY(test::showForm(driver));
        test::key(Qt::Key_S, Qt::AltModifier);

        QCOMPARE(driver.lblStatus()->text(), QStringLiteral("File is unavailable at the moment..."));
        QCOMPARE(builder.calls, 0);
        QVERIFY(launcher.button("cmdView")->isEnabled()); // untouched: the run did not reach the build
    }
};

QTEST_MAIN(HoldingReceiptDownloadTest)
#include "download_holding_receipt_qtest.moc"
