/*
 * A window for trying the FTP client by hand. Ping drops any earlier client, makes a new one,
 * connects its status and progress signals, and connects with the test server, user and password
 * of the settings. It reports the server as available only when Connect succeeds and a status text
 * during that Ping reported a connection. Download then goes through the selected names of the
 * list in order and fetches each plain file name into the download folder, while the progress
 * signal updates the bar and the kilobyte label. Closing the window during a run sets a stop flag
 * and cancels the client's current transfer. Download fetches nothing until a Ping has made a
 * client.
 */
#include "transfer/windows/FtpTestWindow.h"

#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/download/DownloadTexts.h"
#include "transfer/download/LocalFiles.h"
#include "transfer/ftp/CFtp.h"
#include "transfer/windows/DownloadWindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace vantora {

namespace {

using forms::Kind;
// The controls in tab order; the password box masks what is typed.
const forms::ControlSpec kControls[] = {
    {Kind::Label, "Label1", "User Name", {240, 240, 1215, 255}},
    {Kind::TextBox, "txtUserName", nullptr, {1560, 200, 2655, 315}},
    {Kind::Label, "Label2", "Password", {240, 660, 1215, 255}},
    {Kind::TextBox, "txtPassword", nullptr, {1560, 620, 2655, 315}, {.password = true}},
    {Kind::ListBox, "List1", nullptr, {240, 1080, 3975, 1695}},
    {Kind::Button, "cmdPing", "Ping", {240, 2880, 1215, 375}},
    {Kind::Button, "cmdDownload", "Download", {1560, 2880, 1215, 375}},
    {Kind::ProgressBar, "ProgressBar1", nullptr, {240, 3360, 3975, 255}},
    {Kind::Label, "lblBytesReceived", nullptr, {240, 3700, 3975, 255}},
};

} // namespace

FtpTestWindow::FtpTestWindow() : Form(kName, kControls) {}

FtpTestWindow::~FtpTestWindow() = default;

QString FtpTestWindow::downloadFolder()
{
    // cleanPath drops the trailing separator, so the folder, a '/' and a name make a path with
    // exactly one separator between them.
    return QDir::cleanPath(Home::fromWindowsPath(QStringLiteral("C:\\fo\\")));
}

void FtpTestWindow::wire()
{
    root()->setWindowTitle(QStringLiteral("FTP"));
    // Several names can be picked at once; Download fetches each selected one in list order.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    ProgressBar1->setTextVisible(false);
    onClick(cmdPing, [this] { cmdPing_Click(); });
    onClick(cmdDownload, [this] { cmdDownload_Click(); });
}

void FtpTestWindow::formLoad()
{
    setSizeTwips(4500, 4500);
    // The bar is shown only while Download runs.
    ProgressBar1()->hide();
}

void FtpTestWindow::formUnload()
{
    dropClient();
}

void FtpTestWindow::unloadRequestedWhileBusy()
{
    // The download loop checks this flag before each file; cancelling the client stops the file
    // already being fetched.
    stopDownloads_ = true;
    if (oFTP)
        oFTP->setCancelTransfer(true);
}

void FtpTestWindow::dropClient()
{
    if (!oFTP)
        return;
    // The client's signals are cut off before it is destroyed, so none of them reaches this
    // window's handlers afterwards.
    QObject::disconnect(oFTP.get(), nullptr, this, nullptr);
    oFTP.reset();
}

void FtpTestWindow::cmdPing_Click()
{
    Busy busy(*this);
    // The accounts download window is shown while the connection is tried and is unloaded only
    // when the Ping succeeds.
    forms::form<AccountsDownloadWindow>().show();

    // The client of an earlier Ping goes first, so its signals never mix with those of the new
    // one.
    dropClient();
    oFTP = std::make_unique<CFtp>();
    connect(oFTP.get(), &CFtp::StatusMsg, this, [this](const QString& m) { oFTP_StatusMsg(m); });
    connect(oFTP.get(), &CFtp::TransferProgress, this,
            [this](int p, double bytes, double) { oFTP_TransferProgress(p, bytes); });
    // Error texts are not shown here: the answer is "Not connected" or the server's welcome.
    fKBytes.reset();
    // Each Ping answers for its own connection, not for an earlier one.
    ConnectedSeen = false;

    const AppSettings settings = AppSettings::load();
    oFTP->setPort(settings.ftpPort);
    const bool connected =
        oFTP->Connect(settings.testServer, settings.testUser, settings.testPassword, QString());
    // Both tests are needed: Connect must return true, and a "Connected" status text must have
    // come during this Ping.
    if (!connected || !ConnectedSeen) {
        forms::MsgBox(QStringLiteral("Not connected"));
    } else {
        forms::form<AccountsDownloadWindow>().unload();
        forms::MsgBox(QStringLiteral("Server Available, Loading Files..."));
    }
    // Unloading the window while Connect runs drops the client through formUnload, so it may be
    // gone by now.
    if (oFTP)
        oFTP->setTransferType(CFtp::FTP_TRANSFER_TYPE_BINARY);
}

void FtpTestWindow::cmdDownload_Click()
{
    Busy busy(*this);
    stopDownloads_ = false;
    ProgressBar1()->show();
    const QString folder = downloadFolder();
    const int count = List1()->count();
    // The loop also ends when Download is stopped or when the window has been unloaded in the
    // middle of a file.
    for (int i = 0; i < count && !stopDownloads_ && isLoaded(); ++i) {
        const QListWidgetItem* item = List1()->item(i);
        if (!item || !item->isSelected())
            continue;
        const QString name = item->text();
        if (!download::isPlainFileName(name)) {
            forms::MsgBox(QStringLiteral("\"%1\" is not a plain file name; it was not downloaded.").arg(name),
                          vbExclamation);
            continue;
        }
        if (!oFTP)
            continue; // no Ping yet: nothing to fetch with
        // The folder is made only when a file is about to be fetched.
        QDir().mkpath(folder);
        fKBytes.startFile();
        oFTP->DownloadFile(name, folder + QLatin1Char('/') + name);
    }
    fKBytes.reset();
    // The widgets are touched only while the window is still loaded.
    if (isLoaded()) {
        ProgressBar1()->hide();
        lblBytesReceived()->setText(QString());
    }
}

void FtpTestWindow::oFTP_StatusMsg(const QString& msg)
{
    if (download::reportsConnected(msg))
        ConnectedSeen = true;
}

void FtpTestWindow::oFTP_TransferProgress(int percent, double bytesReceived)
{
    if (!isLoaded())
        return;
    // The percent is clamped to 0..100: 104 shows a full bar and -3 an empty one.
    ProgressBar1()->setValue(qBound(0, percent, 100));
    fKBytes.progress(bytesReceived);
    lblBytesReceived()->setText(download::testKilobytesText(fKBytes.kilobytes()));
    // Painting at once shows the count before the next step arrives, without waiting for the event
    // loop.
    lblBytesReceived()->repaint();
}

} // namespace vantora
