#pragma once
// Shared pieces of the download window tests: stand-ins for windows of other libraries, the
// launcher menus by name, a builder that records its calls, Param.txt for a local FTP server, small archives.
#include "TempHome.h"
#include "unpack_ZipFixture.h"

#include "platform/Home.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "transfer/BuilderHandOver.h"
#include "transfer/windows/LauncherMenu.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace vantora::test {

inline const QString kServerUser = QStringLiteral("branch012");
inline const QString kServerPassword = QStringLiteral("s3cret-pw");

// A window of another library (MainMenu, SegmentMenu, frmClientSearch), registered by its name.
class StandInForm : public forms::Form {
public:
    explicit StandInForm(const QString& name) : Form(name) {}
    int loads = 0;

protected:
    void buildUi(QWidget* root) override { root->resize(200, 100); }
    void formLoad() override { ++loads; }
};

inline void registerStandIn(const QString& name)
{
    forms::registerFactory(name, [name] { return std::make_unique<StandInForm>(name); });
}

// The launcher menu called name (frmHoldingDownload, frmDownloadFAS, frmRecDownload, frmDownload).
inline LauncherMenu& launcherNamed(const QString& name)
{
    auto* launcher = qobject_cast<LauncherMenu*>(forms::formByName(name));
    Q_ASSERT(launcher);
    return *launcher;
}

// The files of DATA, sorted by name.
inline QStringList dataFiles()
{
    return QDir(Home::data()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Takes the place of the builder of one kind while it lives, and records its calls.
class BuilderProbe {
public:
    explicit BuilderProbe(ArchiveKind kind)
        : kind_(kind)
    {
        setBuilder(kind_, Builder([this](const BuildProgress& progress) {
            ++calls;
            dataAtCall = dataFiles();
            if (reportPercent >= 0)
                progress(reportPercent, QStringLiteral("Loading TRANFAS.txt"));
            if (action)
                action();
            return outcome;
        }));
    }
    ~BuilderProbe() { setBuilder(kind_, nullptr); }
    BuilderProbe(const BuilderProbe&) = delete;
    BuilderProbe& operator=(const BuilderProbe&) = delete;

    int calls = 0;
    QStringList dataAtCall;               // DATA when the builder ran
    BuildResult outcome{true, {}, {}};   // what it reports
    std::function<void()> action;         // what it does besides (e.g. write the database)
    int reportPercent = -1;               // a progress it reports, when not negative

private:
    ArchiveKind kind_;
};

// Param.txt of branch 012 with its folder BR012 on the server at `server`.
inline void writeParam(const TempHome& home, const QString& server, const QString& branch = QStringLiteral("012"),
                       const QString& folder = QStringLiteral("BR012"))
{
    home.write(QStringLiteral("Param.txt"),
               paramFileBytes(kServerUser, kServerPassword, server, branch, folder, QStringLiteral("ANDHERI WEST")));
}

// A text file whose bytes an ASCII transfer would change (bare LF, CR LF, NUL, 0xFF).
inline QByteArray lineEndBytes()
{
    return QByteArray("1,ACME,10.5\n2,BETA,\r\n", 21) + QByteArray("\0\xff\n", 3);
}

// An archive holding the given text files, stored uncompressed so the line-end bytes show in
// the archive itself. Written beside the home.
inline QByteArray archiveOf(const TempHome& home, const std::vector<std::pair<QByteArray, QByteArray>>& files)
{
    std::vector<ZipEntry> entries;
    for (const auto& [name, data] : files) {
        ZipEntry e;
        e.name = name;
        e.data = data;
        e.method = ZIP_CM_STORE;
        entries.push_back(e);
    }
    return writeZip(home.path(QStringLiteral("scratch.zip")), entries);
}

} // namespace vantora::test
