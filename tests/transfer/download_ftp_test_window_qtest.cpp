// The FTP test window Form1: Ping against the test server of the settings, the accounts
// download window it shows and closes, the refused connection that hides it, and Download of
// the selected names into C:\fo\, plain file names only.
#include "FtpServer.h"
#include "WindowHome.h"
#include "WindowTest.h"
#include "download_WindowFixture.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/ftp/CFtp.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/FtpTestWindow.h"
#include "transfer/windows/TransferForms.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vantora;
using forms::MsgBoxSeam;

namespace {

// Tests the FTP test window, whose Ping connects with the server, user and password written under
// [ftptest] in Settings.ini and then shows a single answer box of its own. A successful Ping
// leaves the accounts download window unloaded. A wrong password leaves it shown and loaded, and a
// refused connection leaves it loaded but hidden. Download fetches the selected list entries into
// the window's download folder and refuses names that carry folder parts. The window is activated
// and its button focused before Return is pressed, so the key never reaches the accounts window
// that Ping may have brought forward.
void writeTestSettings(const test::TempHome& home, const QString& server, const QString& password)
{
    home.write(QStringLiteral("Settings.ini"), "[ftptest]\nserver=" + server.toLatin1() + "\nuser=" +
                                                   test::kServerUser.toLatin1() + "\npassword=" +
                                                   password.toLatin1() + "\n");
}

} // namespace

class FtpTestWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WindowHome> home_;

    FtpTestWindow& form1() { return forms::form<FtpTestWindow>(); }

    // Returns false as soon as the window cannot be shown, activated or have its Ping button
    // focused, so a Return is never sent to another window.
    bool pressPing()
    {
        auto& f = form1();
        if (!test::showForm(f) || !test::activate(f.root()) || !test::focus(f.cmdPing()))
            return false;
        test::key(Qt::Key_Return);
        return true;
    }

private slots:
    void initTestCase()
    {
        registerTransferForms();
        installTransferHooks();
    }
    void init() { home_ = std::make_unique<test::WindowHome>(); }
    void cleanup() { home_.reset(); }

    void design()
    {
        auto& f = form1();
        QVERIFY(test::showForm(f));
        QCOMPARE(f.caption(), QStringLiteral("FTP"));
        QVERIFY(!f.isMdiChild());
        QCOMPARE(f.cmdPing()->text(), QStringLiteral("Ping"));
        QCOMPARE(f.cmdDownload()->text(), QStringLiteral("Download"));
        QVERIFY(f.ProgressBar1()->isHidden());
        QCOMPARE(f.root()->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("User Name"));
        QCOMPARE(f.root()->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Password"));
    }

    void ping_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("form2Loaded");
        // form2Loaded tells whether the accounts window is loaded after Ping; only the successful
        // row leaves it unloaded.
        QTest::newRow("server answers") << "ok" << "Server Available, Loading Files..." << false;
        QTest::newRow("wrong password") << "password" << "Not connected" << true;
        QTest::newRow("connection refused") << "refused" << "Not connected" << true;
        QTest::newRow("refused after an earlier success") << "again" << "Not connected" << true;
    }
    void ping()
    {
        QFETCH(QString, how);
        QFETCH(QString, box);
        QFETCH(bool, form2Loaded);
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        test::RefusingPort refusing;
        const QString refusedAddress = QStringLiteral("127.0.0.1:%1").arg(refusing.port());
        MsgBoxSeam seam;
        // The "again" row first pings successfully, then clears the recorded boxes so only the
        // refused ping's answer is compared.
        if (how == QLatin1String("again")) {
            writeTestSettings(*home_, server.address(), test::kServerPassword);
            QVERIFY(pressPing());
            QCOMPARE(seam.texts().last(), QStringLiteral("Server Available, Loading Files..."));
            seam.clear();
        }
        if (how == QLatin1String("ok"))
            writeTestSettings(*home_, server.address(), test::kServerPassword);
        else if (how == QLatin1String("password"))
            writeTestSettings(*home_, server.address(), QStringLiteral("wrong"));
        else
            writeTestSettings(*home_, refusedAddress, test::kServerPassword);

        QVERIFY(pressPing());

        // Error texts are not shown by this window: only its own answer.
        QCOMPARE(seam.texts(), QStringList{box});
        QCOMPARE(seam.boxes()[0].style, 0);
        QCOMPARE(seam.boxes()[0].title, QStringLiteral("VANTORA"));
        auto& form2 = forms::form<AccountsDownloadWindow>();
        QCOMPARE(form2.isLoaded(), form2Loaded);
        if (how == QLatin1String("password"))
            QVERIFY(form2.isVisible()); // shown by Ping, left open
        if (how == QLatin1String("refused") || how == QLatin1String("again"))
            QVERIFY(!form2.isVisible()); // hidden by the refused connection
    }

    void refusedConnectionCreatesTheAccountsWindowHidden()
    {
        test::RefusingPort refusing;
        MsgBoxSeam seam;
        QVERIFY(forms::formByName(QStringLiteral("Form2")) != nullptr); // registered
        // Unloads the registered forms, so the check below sees the accounts window that the
        // failed Connect itself creates.
        forms::resetForTests();
        QVERIFY(!forms::form<AccountsDownloadWindow>().isLoaded());
        CFtp ftp;
        QString error;
        // Keeps the text of the last ErrorMsg the client sends.
        connect(&ftp, &CFtp::ErrorMsg, this, [&](const QString& e) { error = e; });
        QVERIFY(!ftp.Connect(QStringLiteral("127.0.0.1:%1").arg(refusing.port()), QStringLiteral("u"),
                             QStringLiteral("p")));
        QCOMPARE(error, QStringLiteral("FTP Server Not Connected!!! Call Support"));
        auto& form2 = forms::form<AccountsDownloadWindow>();
        QVERIFY(form2.isLoaded());
        QVERIFY(!form2.isVisible());
    }

    void downloadFetchesPlainNamesOnly()
    {
        test::FtpServer server;
        QVERIFY2(server.started(), qPrintable(server.error()));
        const QByteArray binary = test::lineEndBytes();
        server.put(QStringLiteral("a.txt"), "alpha\r\n");
        server.put(QStringLiteral("c.bin"), binary);
        server.put(QStringLiteral("sub/b.txt"), "beta");
        server.put(QStringLiteral("d.txt"), "not selected");
        writeTestSettings(*home_, server.address(), test::kServerPassword);
        MsgBoxSeam seam;
        QVERIFY(pressPing());
        seam.clear();

        auto& f = form1();
        // Rows 0 to 3 are selected, and d.txt in row 4 is not, so d.txt must not be fetched.
        for (const char* name : {"a.txt", "../a.txt", "sub/b.txt", "c.bin", "d.txt"})
            f.List1()->addItem(QString::fromLatin1(name));
        for (int row : {0, 1, 2, 3})
            f.List1()->item(row)->setSelected(true);
        // The download window that Ping showed while it connected had the activation.
        QVERIFY(test::activate(f.root()));
        QVERIFY(test::focus(f.cmdDownload()));
        test::key(Qt::Key_Return);

        const QString folder = FtpTestWindow::downloadFolder();
        QCOMPARE(folder, home_->path(QStringLiteral("drives/C/fo")));
        // Only a.txt and c.bin arrive: ../a.txt and sub/b.txt are refused for their folder parts,
        // and d.txt was not selected.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"a.txt", "c.bin"}));
        QCOMPARE(test::readAll(folder + QStringLiteral("/a.txt")), QByteArray("alpha\r\n"));
        QCOMPARE(test::readAll(folder + QStringLiteral("/c.bin")), binary);
        // ../a.txt did not write into the folder above the download folder.
        QVERIFY(!QFile::exists(home_->path(QStringLiteral("drives/C/a.txt"))));
        QCOMPARE(seam.texts().size(), 2); // the two names that are no plain file names
        QVERIFY(seam.texts()[0].startsWith(QStringLiteral("\"../a.txt\"")));
        QVERIFY(seam.texts()[1].startsWith(QStringLiteral("\"sub/b.txt\"")));
        // After the batch the progress display is hidden again and the byte count is cleared.
        QVERIFY(f.ProgressBar1()->isHidden());
        QCOMPARE(f.lblBytesReceived()->text(), QString());
    }

    // With nothing selected, Download does nothing: no box appears, no progress is shown, and the
    // download folder is not even created.
    void downloadWithNothingSelected()
    {
        MsgBoxSeam seam;
        auto& f = form1();
        QVERIFY(test::showForm(f));
        f.List1()->addItem(QStringLiteral("a.txt"));
        QVERIFY(test::focus(f.cmdDownload()));
        test::key(Qt::Key_Return);
        QVERIFY(f.ProgressBar1()->isHidden());
        QCOMPARE(f.lblBytesReceived()->text(), QString());
        QVERIFY(seam.boxes().isEmpty());
        QVERIFY(!QDir(FtpTestWindow::downloadFolder()).exists());
    }
};

QTEST_MAIN(FtpTestWindowTest)
#include "download_ftp_test_window_qtest.moc"
