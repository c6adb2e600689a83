#pragma once
#include "platform/forms/Form.h"
#include "transfer/download/KilobyteCounter.h"

#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vantora {

class CFtp;

// "FTP": a window for trying the FTP client by hand. Ping connects to the test server of the
// settings; Download fetches the names selected in the list into C:\fo\. No menu opens it.
class FtpTestWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = "Form1";
    FtpTestWindow();
    ~FtpTestWindow() override;

    void cmdPing_Click();
    void cmdDownload_Click();

    QListWidget* List1();
    QPushButton* cmdPing();
    QPushButton* cmdDownload();
    QProgressBar* ProgressBar1();
    QLabel* lblBytesReceived();

    // The folder that Download writes into (C:\fo\ on the local drive stand-in).
    static QString downloadFolder();

    // Set by a status text with "Connected" in it during the last Ping.
    bool ConnectedSeen = false;

protected:
    void buildUi(QWidget* root) override;
    void formLoad() override;
    void formUnload() override;
    void unloadRequestedWhileBusy() override;

private:
    void oFTP_StatusMsg(const QString& msg);
    void oFTP_TransferProgress(int percent, double bytesReceived);
    void dropClient();

    std::unique_ptr<CFtp> oFTP;
    download::KilobyteCounter fKBytes;
    bool stopDownloads_ = false;
};

} // namespace vantora
