#pragma once
#include "transfer/windows/LauncherMenu.h"

namespace vantora {

// "HOLDING": download the holding archive, view the holdings.
class HoldingLauncherForm : public LauncherMenu {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmHoldingDownload";
    HoldingLauncherForm();

protected:
    std::vector<Button> buttons() override;
};

// "FAS": download the accounts archive, open the segment menu.
class FasLauncherForm : public LauncherMenu {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDownloadFAS";
    FasLauncherForm();

protected:
    std::vector<Button> buttons() override;
};

// "RECEIPT": download the receipt archive; its VIEW opens the holding viewer.
class ReceiptLauncherForm : public LauncherMenu {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmRecDownload";
    ReceiptLauncherForm();

protected:
    std::vector<Button> buttons() override;
};

// "DOWNLOAD": the older menu over holdings and accounts; nothing opens it.
class DownloadMenuForm : public LauncherMenu {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDownload";
    DownloadMenuForm();

protected:
    std::vector<Button> buttons() override;
};

} // namespace vantora
