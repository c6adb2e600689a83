#pragma once
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"
#include "transfer/download/KilobyteCounter.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

namespace vantora {

class CFtp;

// "FTP" (Form1): a window for trying the FTP client by hand. Ping connects to the test server of the
// settings; Download fetches the names selected in the list into C:\fo\. No menu opens it.
class FtpTestWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::Form1;
    FtpTestWindow();
    ~FtpTestWindow() override;

    void cmdPing_Click();
    void cmdDownload_Click();

    forms::Ctl<QListWidget> List1{this, "List1"};
    forms::Ctl<QPushButton> cmdPing{this, "cmdPing"};
    forms::Ctl<QPushButton> cmdDownload{this, "cmdDownload"};
    forms::Ctl<QProgressBar> ProgressBar1{this, "ProgressBar1"};
    forms::Ctl<QLabel> lblBytesReceived{this, "lblBytesReceived"};

    // The folder that Download writes into (C:\fo\ on the local drive stand-in).
    static QString downloadFolder();

    // Set by a status text with "Connected" in it during the last Ping.
    bool ConnectedSeen = false;

protected:
    void wire() override;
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
