#pragma once
#include "transfer/ArchiveName.h"
#include "transfer/download/DownloadUi.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vantora {
class CFtp;
}

namespace vantora::download {

// How a run ended.
enum class RunEnd {
    ParamsFailed,   // Param.txt missing or short, or a bad branch code: a message, nothing touched
    Unwritable,     // the database cannot be written (read-only, a folder): said before connecting
    ConnectFailed,  // Connect failed: the window hides, the main menu shows
    NotConnected,   // connected without a "Connected" report: likewise, without a message
    Declined,       // the local archive exists and the user said No
    NotOnServer,    // the archive is not in the branch folder
    FolderFailed,   // the branch folder could not be entered: nothing fetched
    ListingFailed,  // the branch folder could not be listed (a time-out, say): nothing fetched
    NotInListing,   // the archive is not in the listing
    TransferFailed, // the transfer failed: the old archive stays, the partial file is gone
    Cancelled,      // the window was closed during the run
    UnpackFailed,   // the archive arrived but could not be unpacked: no build
    BuildFailed,    // the builder reported a failure: the unpacked files are gone, the archive stays
    Completed,      // built; the window unloads
};

// The START run of a download window for one kind of archive (VANT, HOLD or RCPT): reads the
// branch parameters, connects, asks before fetching again, checks the archive on the server,
// downloads it in binary mode into DATA, unpacks it and hands over to the builder of its kind.
//
// The download goes to "<archive>.part" and replaces the archive only when the transfer has
// succeeded and the file is closed; only a complete, checked unpack of this archive leads to
// the build, run exactly once. The text files it unpacked hold the branch's data unencrypted:
// they go with a build that did not complete (failed, refused, cancelled), as a completed build
// deletes them; a database that cannot be written is said before anything is fetched. The
// object lives as long as its window (one shared instance): the parameter fields and
// ConnectedSeen keep their values between runs.
class DownloadRun {
public:
    explicit DownloadRun(ArchiveKind kind);
    ~DownloadRun();
    DownloadRun(const DownloadRun&) = delete;
    DownloadRun& operator=(const DownloadRun&) = delete;

    ArchiveKind kind() const { return kind_; }

    // The run of START. Returns when it has ended; the window's events (EXIT, Esc, repaint)
    // are served during the transfer.
    RunEnd run(DownloadUi& ui);
    // Stops a running run at the next step (the transfer after its current block). Nothing is
    // built after a cancel.
    void cancel();
    // The window unloads: the client of the last run goes, closing its connection.
    void releaseClient();
    // The client of the current or last run, while it is kept.
    CFtp* client() const { return ftp_.get(); }

    // Branch parameters of the last run (Param.txt lines 1 to 5).
    QString ParamUser;
    QString ParamPassword;
    QString ParamServer;
    QString ParamBranch;
    QString ParamFtpFolder;
    // Set when the client reports a status text with "Connected" in it; never cleared.
    bool ConnectedSeen = false;
    // Size of the archive in kilobytes, rounded to 2 decimals.
    double TotalKB = 0;

private:
    void newClient();
    void dropClient();
    void detachClient();
    bool stopped();
    QString remoteInFolder(const QString& name) const;

    // The steps of run(): each ends the run with how it ended, or lets it go on.
    std::optional<RunEnd> readParams(DownloadUi& ui);
    std::optional<RunEnd> checkDatabase(DownloadUi& ui);
    std::optional<RunEnd> connect(DownloadUi& ui);
    std::optional<RunEnd> askLocalCopy(DownloadUi& ui);
    std::optional<RunEnd> findArchive(DownloadUi& ui);
    std::optional<RunEnd> fetchArchive(DownloadUi& ui);
    std::optional<RunEnd> unpack(DownloadUi& ui);
    std::optional<RunEnd> build(DownloadUi& ui);
    std::optional<RunEnd> endedUnless(DownloadUi& ui, bool done, RunEnd failed, const char* status);
    QStringList dropUnpacked();

    // A box the client raises inside one of its calls waits until the call has returned: while
    // the call runs, the connection's clocks would count the time the box stands.
    template <typename Call>
    auto clientCall(Call call);
    void say(const QString& text, int style, const QString& title);

    void onStatus(const QString& text);
    void onError(const QString& text);
    void onProgress(int percent, double bytesReceived);
    void onCompleted();

    ArchiveKind kind_;
    std::unique_ptr<CFtp> ftp_;
    std::vector<QMetaObject::Connection> connections_;
    DownloadUi* ui_ = nullptr;
    bool running_ = false;
    bool cancelled_ = false;
    struct Box {
        QString text;
        int style = 0;
        QString title;
    };
    bool inClientCall_ = false;
    std::vector<Box> held_; // raised during the running client call
    QString totalText_; // Label3 of the running transfer
    QString archive_;    // the archive's name, for the run's branch
    QString remoteName_; // the archive's name as the server lists it
    QStringList unpacked_; // the files this run unpacked, until a build has taken them over
};

} // namespace vantora::download
