#pragma once
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"
#include "transfer/ArchiveName.h"
#include "transfer/download/DownloadRun.h"
#include "transfer/download/DownloadUi.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vantora {

// A download window: START fetches the branch's archive of one kind and hands it to its
// builder (the run lives in download::DownloadRun). EXIT and Esc unload the window; during a
// run they cancel it first, and the window goes when the run has stopped.
class DownloadWindow : public forms::Form, public download::DownloadUi {
    Q_OBJECT

public:
    DownloadWindow(const char* name, const char* caption, ArchiveKind kind, std::span<const forms::ControlSpec> controls);

    ArchiveKind kind() const { return run_.kind(); }
    download::DownloadRun& downloadRun() { return run_; }

    void cmdStart_Click();
    void cmdExit_Click();

    forms::Ctl<QPushButton> cmdStart{this, "cmdStart"};
    forms::Ctl<QPushButton> cmdExit{this, "cmdExit"};
    forms::Ctl<QLabel> lblStatus{this, "lblStatus"};
    forms::Ctl<QProgressBar> prbProgress{this, "prbProgress"};
    // Label1 to Label3 (which = 1, 2, 3).
    QLabel* label(int which);

signals:
    // The latest step of the transfer is in the three labels and the bar, painted. Steps come
    // far faster than anyone reads them (one per kilobyte), so they are shown at a human rate:
    // the first at once, then the latest every few hundredths of a second.
    void progressPainted();

protected:
    void wire() override;
    void formLoad() override;
    void formUnload() override;
    void unloadRequestedWhileBusy() override;

    // The designed size in twips (height, width): of the whole window, or of its inside.
    virtual int designHeight() const = 0;
    virtual int designWidth() const = 0;
    virtual bool designIsInside() const { return false; }

    // download::DownloadUi
    void setStatus(const QString& text) override;
    void setStartVisible(bool visible) override;
    void setProgressVisible(bool visible) override;
    void setProgress(int percent) override;
    void setLabel(int which, const QString& text) override;
    void transferStep(int percent, double bytesReceived, const QString& totalText) override;
    int message(const QString& text, int style, const QString& title) override;
    void backToMainMenu() override;
    void buildRan() override;
    void runCompleted() override;

private:
    void paintProgress(bool now);
    // The numbers of the latest transfer step into the labels and the bar, painted.
    void showPendingStep();

    QString caption_;
    download::DownloadRun run_;
    QElapsedTimer progressPainted_; // since the bar and the labels were last painted
    // The bar and the labels, held from the load on: a transfer step touches no other widget.
    QProgressBar* bar_ = nullptr;
    QLabel* labels_[3] = {};
    // The latest transfer step, not shown yet; the repaint that shows it.
    struct Step {
        int percent = 0;
        double bytesReceived = 0;
        QString totalText;
        bool pending = false;
    } step_;
    QTimer stepRepaint_;
};

// "DOWNLOAD FAS": the accounts archive VANT<branch>.zip.
class AccountsDownloadWindow : public DownloadWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = win::Form2;
    AccountsDownloadWindow();

protected:
    int designHeight() const override { return 1980; }
    int designWidth() const override { return 5685; }
};

// "Holding File Download": the holding archive HOLD<branch>.zip.
class HoldingDownloadWindow : public DownloadWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = win::frmDownloadHolding;
    HoldingDownloadWindow();

    // The branch code of the last run that read Param.txt; the holding build reads it here.
    QString DownloadBranch;

protected:
    int designHeight() const override { return 1875; }
    int designWidth() const override { return 5685; }
    void paramsRead(const BranchParams& params) override;
};

// "Receipt File Download": the receipt archive RCPT<branch>.zip.
class ReceiptDownloadWindow : public DownloadWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = win::frmDownloadRec;
    ReceiptDownloadWindow();

protected:
    // The designed client area.
    int designHeight() const override { return 1575; }
    int designWidth() const override { return 5640; }
    bool designIsInside() const override { return true; }
};

} // namespace vantora
