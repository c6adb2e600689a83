// The accounts download window Form2 driven with real keys against a local FTP server: the
// whole run up to the hand-over, the question about an existing archive, the texts of a
// missing archive, a refused connection, a transfer cut short, closing during a run, a failed
// unpack, a failed build and a bad parameter file.
#include "FtpServer.h"
#include "WindowHome.h"
#include "WindowTest.h"
#include "download_WindowFixture.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/TransferForms.h"

#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>
#include <QTest>

#include <memory>

using namespace vantora;
using forms::MsgBoxSeam;
using test::BuilderProbe;

namespace {

// Drives the accounts download window through its access keys against an FtpServer that each case
// starts on the loopback address. After the run it checks what was left behind: the files under
// the data folder, the message boxes that MsgBoxSeam recorded, the calls BuilderProbe counted, and
// whether the window is still loaded or visible. A fresh WindowHome is made for every test
// function and every data row, so Param.txt, Settings.ini and data files never carry over between
// cases. Every case that runs the download uses the same archive name and the same remote path
// under the branch folder BR012.
const QString kArchive = QStringLiteral("VANT012.zip");
const QString kRemote = QStringLiteral("BR012/VANT012.zip");

// Resolves a name in the data folder that the run writes into, so each check reads the file the
// window itself wrote or kept.
QString dataPath(const QString& name)
{
    return Home::dataFile(name);
}

// Random content hardly compresses, so an archive built from 64 or 256 KiB of it stays large: a
// cut after 4096 bytes happens well before its end, and a key press can land while bytes are still
// arriving.
QByteArray randomBytes(int n)
{
    QByteArray b(n, '\0');
    for (char& c : b)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return b;
}

// Text of the status label, read by the cases in which the window is still open when the run ends.
QString status(AccountsDownloadWindow& f)
{
    return f.lblStatus()->text();
}

} // namespace

// QtTest runs each private slot as a test function, calling init before it and cleanup after it,
// once for every data row.
class AccountsDownloadTest : public QObject {
    Q_OBJECT

private:
    // Made in init and released in cleanup, so the parameter, settings and data files of one case
    // are gone before the next case starts.
    std::unique_ptr<test::WindowHome> home_;

    // The registry returns the same window object across unloads; escAndExitCloseTheIdleWindow
    // relies on this when it reads state that was kept after a close.
    AccountsDownloadWindow& form2() { return forms::form<AccountsDownloadWindow>(); }

    // Opens Form2 and presses START with its access key.
    bool start()
    {
        auto& f = form2();
        if (!test::showForm(f))
            return false;
        // The whole run happens inside this key press, serving events while it waits, so the
        // checks after start see its final state; the timers, box handlers and progressPainted
        // handlers of some cases fire during it.
        test::key(Qt::Key_S, Qt::AltModifier);
        return true;
    }

private slots:
    // Runs once, before any test function: the forms and hooks must be registered before form2 or
    // a key press reaches them, and frmMain must exist so refusedConnectionHidesTheWindow finds a
    // main menu to check.
    void initTestCase()
    {
        registerTransferForms();
        installTransferHooks();
        test::registerStandIn(QStringLiteral("frmMain"));
    }
    void init() { home_ = std::make_unique<test::WindowHome>(); }
    void cleanup() { home_.reset(); }

    // Checks the designed state before any run: labels 1 to 3 are empty, the bar reaches at most
    // 100, and Esc is bound to the window.
    void designOfTheWindow()
    {
        auto& f = form2();
        QVERIFY(test::showForm(f));
        QCOMPARE(f.caption(), QStringLiteral("DOWNLOAD FAS"));
        QCOMPARE(f.heightTwips(), 1980);
        QCOMPARE(f.widthTwips(), 5685);
        QCOMPARE(f.cmdStart()->text(), QStringLiteral("&START"));
        QCOMPARE(f.cmdExit()->text(), QStringLiteral("E&XIT"));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(f.label(i)->text(), QString());
        QCOMPARE(f.prbProgress()->maximum(), 100);
        QVERIFY(f.hasEscape());
    }

    // A kilobyte's step keeps only its numbers: the first step is shown at once, the next ones
    // wait for the repaint, and whatever the run shows next comes after the latest of them.
    void stepsAreShownAtAHumanRateAndTheLatestBeforeAnythingElse()
    {
        auto& f = form2();
        QVERIFY(test::showForm(f));
        // Counts the paints, so the test can tell which of the many steps actually reached the
        // screen.
        int painted = 0;
        connect(&f, &DownloadWindow::progressPainted, this, [&] { ++painted; });
        download::DownloadUi& ui = f;
        const QString total = QStringLiteral("KiloByte Of 1000 From VANT012.zip");
        for (int kb = 1; kb <= 1000; ++kb) // no event is served between them, as in a fast transfer
            ui.transferStep(kb / 10, kb * 1024.0, total);
        // Only the first of the 1000 steps was painted. For kb = 1 the percent is 1/10 = 0 in
        // integer division and 1024 bytes shows as 1 kilobyte; each later step only overwrote the
        // pending numbers.
        QCOMPARE(painted, 1);
        QCOMPARE(f.label(1)->text(), QStringLiteral("Receiving ..."));
        QCOMPARE(f.label(2)->text(), QStringLiteral("1"));
        QCOMPARE(f.label(3)->text(), total);
        QCOMPARE(f.prbProgress()->value(), 0);

        // Setting a label counts as something else, so it first paints the latest pending step, kb
        // = 1000. That gives label 2 the value 1000 and the bar 1000/10 = 100, and then label 1
        // takes its new text; this is the second paint.
        ui.setLabel(1, QStringLiteral("Received"));
        QCOMPARE(painted, 2);
        QCOMPARE(f.label(1)->text(), QStringLiteral("Received"));
        QCOMPARE(f.label(2)->text(), QStringLiteral("1000"));
        QCOMPARE(f.prbProgress()->value(), 100);

        // A step left when the transfer pauses is shown by the repaint.
        ui.transferStep(100, 1001 * 1024.0, total);
        // QTRY_COMPARE serves events until the value appears or its time-out passes, which lets
        // the pending repaint show 1001 kilobytes as a third paint.
        QTRY_COMPARE(f.label(2)->text(), QStringLiteral("1001"));
        QCOMPARE(painted, 3);
    }

    // The port goes either after the address in the server field of Param.txt, or under [ftp] in
    // Settings.ini while Param.txt holds only the loopback address.
    void downloadsUnpacksAndBuildsOnce_data()
    {
        QTest::addColumn<bool>("portInSettings");
        QTest::newRow("port in the server field") << false;
        QTest::newRow("port from the settings") << true;
    }
    void downloadsUnpacksAndBuildsOnce()
    {
        QFETCH(bool, portInSettings);
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        const QByteArray note = test::lineEndBytes();
        const QByteArray zip = test::archiveOf(*home_, {{"ACMFAS.txt", "1,2\r\n"}, {"NOTE.txt", note}});
        // The archive itself must contain a '\n' byte; otherwise the byte-for-byte comparisons
        // below could not show that the transfer leaves line ends unchanged.
        QVERIFY(zip.contains('\n'));
        server.put(kRemote, zip);
        if (portInSettings) {
            home_->write(QStringLiteral("Settings.ini"), "[ftp]\nport=" + QByteArray::number(server.port()) + "\n");
            test::writeParam(*home_, QStringLiteral("127.0.0.1"));
        } else {
            test::writeParam(*home_, server.address());
        }
        // Counts build calls for the accounts kind and records the data folder's listing at the
        // moment of the call.
        BuilderProbe builder(ArchiveKind::Accounts);
        // Records each message box with its text, style and title, so no box blocks the run.
        MsgBoxSeam seam;

        QVERIFY(start());

        QCOMPARE(builder.calls, 1);
        // Unpacked before the build, beside the whole archive; no partial file left.
        QCOMPARE(builder.dataAtCall, (QStringList{QStringLiteral("ACMFAS.txt"), QStringLiteral("NOTE.txt"), kArchive}));
        QCOMPARE(test::readAll(dataPath(kArchive)), zip);
        QCOMPARE(test::readAll(dataPath(QStringLiteral("NOTE.txt"))), note);
        // The Connected notice is the only box; no question appears because the data folder held
        // no archive before the run.
        QCOMPARE(seam.boxes().size(), 1);
        QCOMPARE(seam.boxes()[0].text, QStringLiteral("Connected"));
        QCOMPARE(seam.boxes()[0].style, 0);
        QCOMPARE(seam.boxes()[0].title, QStringLiteral("VANTORA"));
        // Unloading is deferred, so pending deletions are processed before the loaded state is
        // checked.
        test::flushDeletes();
        QVERIFY(!form2().isLoaded()); // a completed run closes the window
    }

    void existingArchive_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps everything") << int(vbNo);
        QTest::newRow("Yes fetches it again") << int(vbYes);
    }
    void existingArchive()
    {
        QFETCH(int, answer);
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        const QByteArray zip = test::archiveOf(*home_, {{"ACMFAS.txt", "new\r\n"}});
        server.put(kRemote, zip);
        test::writeParam(*home_, server.address());
        home_->write(QStringLiteral("DATA/VANT012.zip"), "old archive");
        // A fixed modification time lets the question text be built exactly: the date part follows
        // the system locale's short format and the time is shown as hh:mm:ss.
        const QDateTime stamp(QDate(2024, 3, 15), QTime(14, 5, 9));
        {
            QFile old(dataPath(kArchive));
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        // Taken after the old archive and its time are in place, so that a No answer must leave
        // the folder equal to this.
        const auto before = test::snapshot(Home::data());
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;
        seam.setYesNoDefault(answer);

        QVERIFY(start());

        // The Connected notice comes first and the question second; that is why index 1 is read.
        QCOMPARE(seam.boxes().size(), 2);
        const auto& q = seam.boxes()[1];
        QCOMPARE(q.text, QStringLiteral("File VANT012.zip Dated: ") +
                             QLocale::system().toString(QDate(2024, 3, 15), QLocale::ShortFormat) +
                             QStringLiteral(" 14:05:09 already exists, download anyway?"));
        QCOMPARE(q.style, 4);
        QCOMPARE(q.title, QStringLiteral("Confirmation"));
        // No ends the run at its status text with START hidden, so only EXIT or Esc can close the
        // window.
        if (answer == vbNo) {
            QCOMPARE(test::snapshot(Home::data()), before);
            QCOMPARE(builder.calls, 0);
            QVERIFY(form2().isLoaded());
            QCOMPARE(status(form2()), QStringLiteral("Downloading Files, Please Wait..."));
            QVERIFY(form2().cmdStart()->isHidden());
            test::key(Qt::Key_X, Qt::AltModifier); // EXIT closes it
            QVERIFY(!form2().isLoaded());
        } else {
            QCOMPARE(builder.calls, 1);
            QCOMPARE(test::readAll(dataPath(kArchive)), zip);
            QVERIFY(!form2().isLoaded());
        }
    }

    // Each row stores a single file on the server that is not the wanted archive, and expects the
    // status text that names what the run found missing.
    void missingArchiveTexts_data()
    {
        QTest::addColumn<bool>("localCopy");
        QTest::addColumn<QString>("remoteFile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local copy, none in the branch folder")
            << true << QStringLiteral("BR012/other.txt") << QStringLiteral("Data File Not Available on the server...");
        QTest::newRow("no local copy, none in the listing")
            << false << QStringLiteral("BR012/other.txt") << QStringLiteral("File is unavailable at the moment...");
        QTest::newRow("no local copy, another branch's archive")
            << false << QStringLiteral("BR012/VANT013.zip") << QStringLiteral("File is unavailable at the moment...");
        QTest::newRow("no branch folder at all")
            << false << QStringLiteral("BR099/VANT012.zip")
            << QStringLiteral("The branch folder is not available on the server...");
        // The login folder's archive belongs to no branch: it is never fetched in its place.
        QTest::newRow("no branch folder, an archive in the login folder")
            << false << QStringLiteral("VANT012.zip") << QStringLiteral("The branch folder is not available on the server...");
        // Storing inner.txt under BR012/VANT012.zip makes the archive's name a folder on the
        // server, so the run reaches the download and fails there.
        QTest::newRow("a folder in the archive's place")
            << false << QStringLiteral("BR012/VANT012.zip/inner.txt")
            << QStringLiteral("Download failed, the previous copy is kept.");
    }
    void missingArchiveTexts()
    {
        QFETCH(bool, localCopy);
        QFETCH(QString, remoteFile);
        QFETCH(QString, expected);
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        server.put(remoteFile, "not the archive");
        test::writeParam(*home_, server.address());
        if (localCopy)
            home_->write(QStringLiteral("DATA/VANT012.zip"), "old archive");
        const auto before = test::snapshot(Home::data());
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;
        // Yes is the default answer, so a local copy would be replaced if the archive existed; the
        // rows show that nothing changes anyway.
        seam.setYesNoDefault(vbYes);

        QVERIFY(start());

        QCOMPARE(status(form2()), expected);
        QCOMPARE(builder.calls, 0);
        QCOMPARE(test::snapshot(Home::data()), before);
        // The window stays visible with START hidden, so the status text remains readable until
        // the user leaves.
        QVERIFY(form2().isVisible());
        QVERIFY(form2().cmdStart()->isHidden());
    }

    void refusedConnectionHidesTheWindow()
    {
        test::RefusingPort refusing;
        QVERIFY(refusing.port() > 0);
        // The refused port goes in the server field in address:port form.
        test::writeParam(*home_, QStringLiteral("127.0.0.1:%1").arg(refusing.port()));
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;

        QVERIFY(start());

        QCOMPARE(seam.boxes().size(), 1);
        QCOMPARE(seam.boxes()[0].text, QStringLiteral("FTP Server Not Connected!!! Call Support"));
        QCOMPARE(seam.boxes()[0].style, 16);
        QCOMPARE(seam.boxes()[0].title, QStringLiteral("FTP Unavailable"));
        // The window stays loaded but hidden, and frmMain is shown in its place.
        QVERIFY(form2().isLoaded());
        QVERIFY(!form2().isVisible());
        forms::Form* mainMenu = forms::formByName(QStringLiteral("frmMain"));
        QVERIFY(mainMenu && mainMenu->isVisible());
        QCOMPARE(builder.calls, 0);
        // The data folder is empty: nothing was written before the connection failed.
        QCOMPARE(test::dataFiles(), QStringList());
    }

    void transferCutShortKeepsTheOldArchive_data()
    {
        // Two ways to cut the transfer: the server aborts it, or the server closes the data
        // connection early and still sends a success reply.
        QTest::addColumn<bool>("reportedComplete");
        QTest::newRow("aborted by the server") << false;
        QTest::newRow("ended early but reported complete") << true;
    }
    void transferCutShortKeepsTheOldArchive()
    {
        QFETCH(bool, reportedComplete);
        test::FtpServer::Options options;
        // 4096 bytes is far below the 64 KiB of random content, so only a small part of the
        // archive arrives.
        options.cutAfter = 4096;
        options.cutReportsSuccess = reportedComplete;
        test::FtpServer server(options);
        QVERIFY2(server.started(), qPrintable(server.error()));
        server.put(kRemote, test::archiveOf(*home_, {{"BIG.txt", randomBytes(64 * 1024)}}));
        test::writeParam(*home_, server.address());
        home_->write(QStringLiteral("DATA/VANT012.zip"), "old archive");
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;
        seam.setYesNoDefault(vbYes);

        QVERIFY(start());

        QCOMPARE(builder.calls, 0);
        // Only the old archive remains, unchanged: the partial download never replaced it, and no
        // partial file is left beside it.
        QCOMPARE(test::dataFiles(), QStringList{kArchive});
        QCOMPARE(test::readAll(dataPath(kArchive)), QByteArray("old archive"));
        // Only the last box is checked, because the Connected notice and the question come before
        // it.
        QCOMPARE(seam.boxes().last().title, QStringLiteral("FTP Unavailable"));
        QCOMPARE(seam.boxes().last().style, 16);
        QCOMPARE(status(form2()), QStringLiteral("Download failed, the previous copy is kept."));
        QVERIFY(form2().isVisible());
    }

    void closingDuringTheRunCancels_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc during the transfer") << QStringLiteral("transfer") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("EXIT during the transfer") << QStringLiteral("transfer") << int(Qt::Key_X) << int(Qt::AltModifier);
        QTest::newRow("Esc behind the Connected box") << QStringLiteral("box") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void closingDuringTheRunCancels()
    {
        QFETCH(QString, when);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        server.put(kRemote, test::archiveOf(*home_, {{"BIG.txt", randomBytes(256 * 1024)}}));
        test::writeParam(*home_, server.address());
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;
        bool pressed = false;
        // Presses at most once: progressPainted fires for many steps, but the key must go in a
        // single time.
        auto press = [&] {
            if (pressed)
                return;
            pressed = true;
            test::key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        if (when == QLatin1String("box")) {
            // The handler presses while the Connected box is up and returns 0 as that box's
            // result.
            seam.setHandler([&](const forms::MsgBoxCall& call) {
                if (call.text == QLatin1String("Connected"))
                    press();
                return 0;
            });
        } else {
            // In the transfer rows the first painted progress step triggers the press, while bytes
            // are still arriving.
            connect(&form2(), &DownloadWindow::progressPainted, this, press);
        }

        QVERIFY(start());

        QVERIFY(pressed);
        QCOMPARE(builder.calls, 0);
        // Neither the archive nor any partial file may be left after the cancel.
        QCOMPARE(test::dataFiles(), QStringList()); // no archive, no partial file
        QVERIFY(!form2().isLoaded());
        // A null client after the unload shows that cancelling released the FTP connection.
        QVERIFY(form2().downloadRun().client() == nullptr);
    }

    // A server that stops answering must not freeze the window: Esc, EXIT and the close box
    // end the run at once, whichever step waits.
    void closingWhileTheServerIsSilent_data()
    {
        // Names the FTP commands that the server leaves unanswered.
        QTest::addColumn<QStringList>("silentOn");
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc while the password waits") << QStringList{"PASS"} << QStringLiteral("esc");
        // Both listing commands stall, so the listing waits whichever of the two the client sends.
        QTest::newRow("EXIT while the listing waits") << QStringList{"MLSD", "LIST"} << QStringLiteral("exit");
        QTest::newRow("close box while the folder change waits") << QStringList{"CWD"} << QStringLiteral("close");
        QTest::newRow("Esc while the transfer command waits") << QStringList{"RETR"} << QStringLiteral("esc");
    }
    void closingWhileTheServerIsSilent()
    {
        QFETCH(QStringList, silentOn);
        QFETCH(QString, how);
        test::FtpServer::Options options;
        options.stall = silentOn;
        test::FtpServer server(options);
        QVERIFY2(server.started(), qPrintable(server.error()));
        server.put(kRemote, "archive");
        test::writeParam(*home_, server.address());
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;
        // The user gives up on the silent server a moment later.
        bool pressed = false;
        // The timer fires inside start's run, about 300 ms after the test begins, while the
        // stalled command is waiting.
        QTimer::singleShot(300, this, [&] {
            pressed = true;
            if (how == QLatin1String("esc"))
                test::key(Qt::Key_Escape);
            else if (how == QLatin1String("exit"))
                test::key(Qt::Key_X, Qt::AltModifier);
            else
                form2().root()->windowHandle()->close(); // the window's close box
        });
        QElapsedTimer clock;
        clock.start();

        QVERIFY(start());

        QVERIFY(pressed);
        // An elapsed time under 15000 ms separates the user's close, at about 300 ms, from a run
        // ended by a time-out.
        QVERIFY2(clock.elapsed() < 15000, "ended by the server's time-out, not by the user");
        QCOMPARE(builder.calls, 0);
        QCOMPARE(test::dataFiles(), QStringList());
        QVERIFY(!form2().isLoaded());
        QVERIFY(form2().downloadRun().client() == nullptr);
    }

    void failedUnpackMeansNoBuild()
    {
        // 1536 bytes that are no archive: the progress labels show 1 and 1.5 kilobytes of 1.5.
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        // 1536 bytes are 1.5 kilobytes, so the progress shows a fraction while the content cannot
        // be unpacked.
        server.put(kRemote, QByteArray(1536, 'x'));
        test::writeParam(*home_, server.address());
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;
        QStringList label1, label2, label3;
        auto& f = form2();
        // Records the three labels at each paint, so the steps shown during the transfer can be
        // checked afterwards.
        connect(&f, &DownloadWindow::progressPainted, this, [&] {
            label1 << f.label(1)->text();
            label2 << f.label(2)->text();
            label3 << f.label(3)->text();
        });

        QVERIFY(start());

        const QString dot = QLocale::system().decimalPoint();
        // There are two paints: the first step at 1024 bytes shows 1, and the last at 1536 bytes
        // shows 1536/1024 = 1.5, written with the locale's decimal point.
        QCOMPARE(label1, (QStringList{QStringLiteral("Receiving ..."), QStringLiteral("Receiving ...")}));
        QCOMPARE(label2, (QStringList{QStringLiteral("1"), QStringLiteral("1") + dot + QStringLiteral("5")}));
        QCOMPARE(label3.last(), QStringLiteral("KiloByte Of 1") + dot + QStringLiteral("5 From VANT012.zip"));
        QCOMPARE(f.label(1)->text(), QStringLiteral("Received"));
        QCOMPARE(builder.calls, 0);
        // The Connected notice comes first, then the unpack error.
        QCOMPARE(seam.boxes().size(), 2);
        QVERIFY(seam.boxes()[1].text.startsWith(QStringLiteral("The archive VANT012.zip could not be unpacked")));
        QCOMPARE(seam.boxes()[1].style, 16);
        QCOMPARE(status(f), QStringLiteral("The archive could not be unpacked."));
        // The archive that could not be unpacked stays in the data folder, with nothing unpacked
        // beside it.
        QCOMPARE(test::dataFiles(), QStringList{kArchive});
    }

    void failedBuildShowsItsMessage()
    {
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        server.put(kRemote, test::archiveOf(*home_, {{"TRANFAS.txt", "1,x\r\n"}}));
        test::writeParam(*home_, server.address());
        BuilderProbe builder(ArchiveKind::Accounts);
        // The outcome makes the probe report failure with this message; reportPercent makes it
        // report 40 percent during the call.
        builder.outcome = {false, QStringLiteral("TRANFAS.txt, line 1, column 2: \"x\" is not a number."), {}};
        builder.reportPercent = 40;
        MsgBoxSeam seam;

        QVERIFY(start());

        QCOMPARE(builder.calls, 1);
        // The bar follows the build while it runs.
        QCOMPARE(form2().ctl<QProgressBar>("prbProgress")->value(), 40);
        // The builder's message reaches the box unchanged.
        QCOMPARE(seam.boxes().last().text, builder.outcome.message);
        QCOMPARE(seam.boxes().last().style, 16);
        QCOMPARE(seam.boxes().last().title, QStringLiteral("Error"));
        QCOMPARE(status(form2()), QStringLiteral("The database was not built."));
        // The window stays open on its status text after a failed build.
        QVERIFY(form2().isVisible());
    }

    void badParameterFileEndsTheRun_data()
    {
        QTest::addColumn<QByteArray>("param"); // empty: no file
        QTest::addColumn<QString>("message");
        QTest::newRow("no Param.txt") << QByteArray() << QStringLiteral("The parameter file Param.txt is missing.");
        QTest::newRow("four lines only")
            << test::paramFileBytes("u", "p", "127.0.0.1", "012", "BR012", "X").left(60)
            << QStringLiteral("The parameter file Param.txt is incomplete");
        QTest::newRow("branch code not three digits")
            << test::paramFileBytes("u", "p", "127.0.0.1", "12a", "BR012", "X")
            << QStringLiteral("The branch code \"12a\" in Param.txt is not three digits.");
        // A path like this must be refused, so that the branch code can never lead the archive
        // path outside DATA.
        QTest::newRow("branch code that would leave DATA")
            << test::paramFileBytes("u", "p", "127.0.0.1", "../../x", "BR012", "X")
            << QStringLiteral("The branch code \"../../x\" in Param.txt is not three digits.");
    }
    void badParameterFileEndsTheRun()
    {
        QFETCH(QByteArray, param);
        QFETCH(QString, message);
        if (!param.isEmpty())
            home_->write(QStringLiteral("Param.txt"), param);
        BuilderProbe builder(ArchiveKind::Accounts);
        MsgBoxSeam seam;

        QVERIFY(start());

        QCOMPARE(seam.boxes().size(), 1);
        // Only the start of the message is fixed; any detail after it is free.
        QVERIFY2(seam.boxes()[0].text.startsWith(message), qPrintable(seam.boxes()[0].text));
        QCOMPARE(seam.boxes()[0].style, 16);
        QCOMPARE(seam.boxes()[0].title, QStringLiteral("Error"));
        QCOMPARE(builder.calls, 0);
        // The status keeps the connectivity-check text because the run ends while reading
        // Param.txt, before it connects.
        QCOMPARE(status(form2()), QStringLiteral("Connectivity Check..."));
        QVERIFY(form2().downloadRun().client() == nullptr); // never connected
        QCOMPARE(test::dataFiles(), QStringList());
    }

    void escAndExitCloseTheIdleWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("EXIT") << int(Qt::Key_X) << int(Qt::AltModifier);
    }
    void escAndExitCloseTheIdleWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto& f = form2();
        QVERIFY(test::showForm(f));
        // Set by hand to show that an unload keeps run state in the object, while reopening the
        // window restores the designed controls.
        f.downloadRun().ConnectedSeen = true;
        test::key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.isLoaded());
        QVERIFY(f.downloadRun().ConnectedSeen); // kept by the window object
        QVERIFY(test::showForm(f));             // opened again: the designed state
        QVERIFY(!f.cmdStart()->isHidden());
        QCOMPARE(f.lblStatus()->text(), QString());
    }
};

QTEST_MAIN(AccountsDownloadTest)
#include "download_accounts_qtest.moc"
