#include "transfer/download/DownloadRun.h"

#include "platform/DatabaseFile.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/TemporaryFiles.h"
#include "platform/MsgBoxStyles.h"
#include "transfer/BuilderHandOver.h"
#include "transfer/download/DownloadTexts.h"
#include "transfer/download/LocalFiles.h"
#include "transfer/ftp/CFtp.h"
#include "transfer/ftp/FtpErrors.h"
#include "transfer/unpack/ArchiveUnpacker.h"

#include <QFile>
#include <QFileInfo>

namespace vantora::download {

namespace {

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// Marks the run as running for its whole length, whichever way it ends.
class Running {
public:
    Running(bool& running, DownloadUi*& ui, DownloadUi& current)
        : running_(running), ui_(ui)
    {
        running_ = true;
        ui_ = &current;
    }
    ~Running()
    {
        running_ = false;
        ui_ = nullptr;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& running_;
    DownloadUi*& ui_;
};

// Unpacked files that could not be deleted: they hold the branch's data unencrypted, so the
// clerk is told which.
void sayStayed(DownloadUi& ui, const QStringList& stayed)
{
    if (stayed.isEmpty())
        return;
    ui.message(QStringLiteral("These unpacked files hold the branch's data unencrypted and could not be deleted; "
                              "delete them by hand:\r\n%1")
                   .arg(stayed.join(QStringLiteral("\r\n"))),
               vbExclamation, QStringLiteral("Warning"));
}

} // namespace

DownloadRun::DownloadRun(ArchiveKind kind)
    : kind_(kind)
{
}

DownloadRun::~DownloadRun()
{
    detachClient();
}

QString DownloadRun::remoteInFolder(const QString& name) const
{
    if (ParamFtpFolder.isEmpty())
        return name;
    return ParamFtpFolder + QLatin1Char('/') + name;
}

void DownloadRun::newClient()
{
    dropClient();
    ftp_ = std::make_unique<CFtp>();
    CFtp* c = ftp_.get();
    connections_.push_back(QObject::connect(c, &CFtp::StatusMsg, c, [this](const QString& m) { onStatus(m); }));
    connections_.push_back(QObject::connect(c, &CFtp::ErrorMsg, c, [this](const QString& e) { onError(e); }));
    connections_.push_back(QObject::connect(c, &CFtp::TransferProgress, c,
                                            [this](int p, double bytes, double) { onProgress(p, bytes); }));
    connections_.push_back(QObject::connect(c, &CFtp::TransferCompleted, c, [this] { onCompleted(); }));
}

void DownloadRun::detachClient()
{
    for (const auto& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
}

void DownloadRun::dropClient()
{
    detachClient();
    ftp_.reset(); // closes the connection
}

void DownloadRun::releaseClient()
{
    if (!ftp_)
        return;
    if (!running_) {
        dropClient();
        return;
    }
    // Inside one of the client's calls: it must not be destroyed under its own feet.
    detachClient();
    ftp_->setCancelTransfer(true);
    ftp_.release()->deleteLater();
}

void DownloadRun::cancel()
{
    if (!running_)
        return;
    cancelled_ = true;
    if (ftp_)
        ftp_->setCancelTransfer(true);
}

bool DownloadRun::stopped()
{
    if (!cancelled_)
        return false;
    if (ui_)
        ui_->setStatus(text(kDownloadCancelled));
    return true;
}

// Runs one call of the client, then shows the boxes it raised, in order; none after a cancel.
// What the server dropped while they stood, the client's next call opens again.
template <typename Call>
auto DownloadRun::clientCall(Call call)
{
    inClientCall_ = true;
    const auto result = call();
    inClientCall_ = false;
    std::vector<Box> boxes;
    boxes.swap(held_);
    if (!cancelled_ && ui_) {
        for (const Box& box : boxes)
            ui_->message(box.text, box.style, box.title);
    }
    return result;
}

void DownloadRun::say(const QString& message, int style, const QString& title)
{
    if (inClientCall_)
        held_.push_back({message, style, title});
    else if (ui_)
        ui_->message(message, style, title);
}

void DownloadRun::onStatus(const QString& message)
{
    if (!reportsConnected(message))
        return;
    ConnectedSeen = true;
    say(text(kConnectedBox), vbOKOnly, QString());
}

void DownloadRun::onError(const QString& message)
{
    say(message, vbCritical, text(ftp::isLocalFileError(message) ? kLocalDiskTitle : kFtpErrorTitle));
}

void DownloadRun::onProgress(int percent, double bytesReceived)
{
    if (!ui_)
        return;
    ui_->transferStep(percent, bytesReceived, totalText_);
}

void DownloadRun::onCompleted()
{
    if (!ui_)
        return;
    ui_->setLabel(1, text(kReceived));
    // From here on no event of this client reaches the window; the client itself lives on
    // until its DownloadFile has returned and closed the file.
    detachClient();
    ui_->setStatus(text(kDownloadComplete));
}

RunEnd DownloadRun::run(DownloadUi& ui)
{
    if (running_)
        return RunEnd::Cancelled; // a second START while one runs: nothing
    Running running(running_, ui_, ui);
    cancelled_ = false;
    unpacked_.clear();

    ui.setStartVisible(false);
    ui.setStatus(text(kConnectivityCheck));
    ui.setProgressVisible(false);
    ui.setProgress(0);
    // The steps of a run, in order: each ends the run, or leaves it to the next.
    using Step = std::optional<RunEnd> (DownloadRun::*)(DownloadUi&);
    static constexpr Step kSteps[] = {&DownloadRun::readParams,   &DownloadRun::checkDatabase,
                                      &DownloadRun::connect,      &DownloadRun::askLocalCopy,
                                      &DownloadRun::findArchive,  &DownloadRun::fetchArchive,
                                      &DownloadRun::unpack,       &DownloadRun::build};
    for (const Step step : kSteps) {
        if (const std::optional<RunEnd> end = (this->*step)(ui)) {
            sayStayed(ui, dropUnpacked()); // a run stopped between the unpack and the build
            return *end;
        }
    }
    unpacked_.clear(); // the build has deleted them, or kept them and said why
    ui.runCompleted();
    return RunEnd::Completed;
}

// The branch parameters.
std::optional<RunEnd> DownloadRun::readParams(DownloadUi& ui)
{
    QString error;
    const auto params = ParamFile::read(5, &error);
    if (!params) {
        ui.message(error, vbCritical, text(kErrorTitle));
        return RunEnd::ParamsFailed;
    }
    ParamUser = params->user;
    ParamPassword = params->password;
    ParamServer = params->server;
    ParamBranch = params->branch;
    ParamFtpFolder = params->ftpFolder;
    ui.paramsRead(*params);
    const auto archive = archiveFileName(kind_, ParamBranch);
    if (!archive) {
        ui.message(ParamFile::badBranchCodeMessage(ParamBranch), vbCritical, text(kErrorTitle));
        return RunEnd::ParamsFailed;
    }
    archive_ = *archive;
    return std::nullopt;
}

// A database the build could not write is said before anything is fetched: a download would
// only leave the archive and its unencrypted files behind.
std::optional<RunEnd> DownloadRun::checkDatabase(DownloadUi& ui)
{
    const QString database = resolveCase(Home::dataFile(*databaseFileName(kind_, ParamBranch)));
    const QString why = db::fileProblem(database, db::Use::Write);
    if (why.isEmpty())
        return std::nullopt;
    ui.setStatus(text(kDatabaseUnwritable));
    ui.message(QStringLiteral("%1\r\n%2 was not downloaded.").arg(why, archive_), vbCritical, text(kErrorTitle));
    return RunEnd::Unwritable;
}

// The connection. The port comes from "host:port" in the server field, else the settings.
std::optional<RunEnd> DownloadRun::connect(DownloadUi& ui)
{
    newClient();
    ftp_->setPort(AppSettings::load().ftpPort);
    const bool connected =
        clientCall([this] { return ftp_->Connect(ParamServer, ParamUser, ParamPassword, QString()); });
    if (stopped())
        return RunEnd::Cancelled;
    if (!connected) {
        ui.backToMainMenu();
        return RunEnd::ConnectFailed;
    }
    ui.setStatus(text(kConnectivityOk));
    if (!ConnectedSeen) {
        dropClient();
        ui.backToMainMenu();
        return RunEnd::NotConnected;
    }
    ui.setStatus(text(kDownloading));
    // An archive is binary: an ASCII transfer would alter its line-end bytes.
    ftp_->setTransferType(CFtp::FTP_TRANSFER_TYPE_BINARY);
    return std::nullopt;
}

// A local copy: ask before fetching it again, then check the branch folder.
std::optional<RunEnd> DownloadRun::askLocalCopy(DownloadUi& ui)
{
    const QString existing = findInFolder(Home::data(), archive_);
    if (existing.isEmpty())
        return std::nullopt;
    const QString question = existingArchiveQuestion(archive_, QFileInfo(existing).lastModified());
    const int answer = ui.message(question, vbYesNo, text(kQuestionTitle));
    if (stopped())
        return RunEnd::Cancelled;
    if (answer != vbYes)
        return RunEnd::Declined;
    const bool inFolder = clientCall([this] { return ftp_->FileExist(remoteInFolder(archive_)); });
    if (stopped())
        return RunEnd::Cancelled;
    if (!inFolder) {
        ui.setStatus(text(kNotOnServer));
        return RunEnd::NotOnServer;
    }
    return std::nullopt;
}

// The listing of the branch folder must hold the archive. A folder the server refuses, or a
// listing that fails, ends the run (the client has shown why): what the login folder holds
// belongs to no branch.
std::optional<RunEnd> DownloadRun::findArchive(DownloadUi& ui)
{
    const bool inBranchFolder = clientCall([this] { return ftp_->ChangeDir(ParamFtpFolder); });
    if (const auto end = endedUnless(ui, inBranchFolder, RunEnd::FolderFailed, kFolderUnavailable))
        return end;
    const bool listed = clientCall([this] { return ftp_->ListDir(archiveWord(kind_) + QLatin1Char('*'), true); });
    if (const auto end = endedUnless(ui, listed, RunEnd::ListingFailed, kListingFailed))
        return end;
    const bool found = clientCall([this] { return ftp_->FileExist(archive_); });
    if (const auto end = endedUnless(ui, found, RunEnd::NotInListing, kUnavailableNow))
        return end;
    const auto entry = ftp_->Files().Item(archive_); // shows its own box when missing
    if (stopped())
        return RunEnd::Cancelled;
    if (!entry)
        return RunEnd::NotInListing;
    remoteName_ = entry->FILENAME();
    TotalKB = roundHalfEven2(entry->FileSize() / 1024.0);
    totalText_ = totalKilobytesText(TotalKB, archive_); // the same at every progress step
    ui.setProgressVisible(true);
    return std::nullopt;
}

// After a step of the client: a cancel ends the run, and so does a failed step, with its status.
std::optional<RunEnd> DownloadRun::endedUnless(DownloadUi& ui, bool done, RunEnd failed, const char* status)
{
    if (stopped())
        return RunEnd::Cancelled;
    if (done)
        return std::nullopt;
    ui.setStatus(text(status));
    return failed;
}

// The transfer, into a temporary file beside the archive, which then takes the archive's place.
std::optional<RunEnd> DownloadRun::fetchArchive(DownloadUi& ui)
{
    const QString archivePath = Home::dataFile(archive_);
    const QString part = partialPathFor(archivePath);
    const TemporaryRecord recorded(part); // forgotten once the part is moved or removed
    const bool downloaded = clientCall([&] { return ftp_->DownloadFile(remoteName_, part); });
    if (!downloaded || cancelled_) {
        QFile::remove(part);
        if (stopped())
            return RunEnd::Cancelled;
        ui.setStatus(text(kDownloadFailed));
        return RunEnd::TransferFailed;
    }
    dropClient();
    QString error;
    if (!replaceWithDownload(part, archivePath, &error)) {
        QFile::remove(part);
        ui.setStatus(text(kDownloadFailed));
        ui.message(error, vbCritical, text(kErrorTitle));
        return RunEnd::TransferFailed;
    }
    ui.setStatus(text(kFinalizing));
    return std::nullopt;
}

// Only this archive, only a complete and checked unpack of the files its builder reads leads to
// the build: none of them can be a leftover of an earlier run.
std::optional<RunEnd> DownloadRun::unpack(DownloadUi& ui)
{
    const UnpackResult unpacked = unpackArchive(Home::dataFile(archive_), Home::data(), builderInputs(kind_, ParamBranch));
    unpacked_ = unpacked.files;
    if (!unpacked.ok) {
        ui.setStatus(text(kUnpackFailed));
        ui.message(QStringLiteral("The archive %1 could not be unpacked, so the database was not rebuilt.\r\n%2")
                       .arg(archive_, unpacked.message),
                   vbCritical, text(kErrorTitle));
        return RunEnd::UnpackFailed;
    }
    if (stopped())
        return RunEnd::Cancelled;
    return std::nullopt;
}

// A big branch takes a while: the bar follows the build.
std::optional<RunEnd> DownloadRun::build(DownloadUi& ui)
{
    ui.setProgress(0);
    const BuildResult built = runBuilder(kind_, [&ui](int percent, const QString&) { ui.setProgress(percent); });
    ui.buildRan();
    // Nothing was built from the files (failed, or the old database kept): they go before any
    // box, which may stand a long while.
    const QStringList stayed = built.ok && !built.declined ? QStringList() : dropUnpacked();
    if (!built.ok) {
        ui.setStatus(text(kBuildFailed));
        ui.message(built.message, vbCritical, text(kErrorTitle));
        sayStayed(ui, stayed);
        return RunEnd::BuildFailed;
    }
    if (!built.warnings.isEmpty())
        ui.message(built.warnings.join(QStringLiteral("\r\n")), vbExclamation, QStringLiteral("Warning"));
    sayStayed(ui, stayed);
    return std::nullopt;
}

// The files this run unpacked and no build took over. Returns those that stay, with the reason.
QStringList DownloadRun::dropUnpacked()
{
    const QStringList stayed = removeUnpackedFiles(unpacked_);
    unpacked_.clear();
    return stayed;
}

} // namespace vantora::download
