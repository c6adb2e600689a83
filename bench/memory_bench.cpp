// Memory benchmark: the program's peak resident memory on the large sample branch (3,000
// clients, 300,000 transaction lines, their holdings), each run in a process of its own that
// does what a clerk does in a session, through the program's own windows on an offscreen screen:
//   - the shared connection opened as the program opens it (its page cache included);
//   - each of the four balance lists of each of the six segments opened twice;
//   - the ledger statement file and the ledger grid window of the 20 busiest NSE accounts;
//   - the client screen of 200 clients;
//   - the holding viewer, Down through every client.
// Beside it, in the same rounds, the program with its windows registered and nothing opened
// (the floor of Qt and the program). Median and spread of --runs interleaved rounds (default 3).
// The branch is generated and built once into --work; later runs reuse it.
#include "BenchSupport.h"
#include "Offscreen.h"
#include "QueryBench.h"
#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "branch/BranchDatabase.h"
#include "branch/SegmentCodes.h"
#include "branch/WorkingState.h"
#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoWindow.h"
#include "holdings/HoldingBuild.h"
#include "holdings/windows/ClientSearchWindow.h"
#include "platform/Home.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"
#include "program/ProgramWindows.h"
#include "reports/ledger/LedgerRequest.h"
#include "reports/windows/LedgerGridWindow.h"
#include "samplegen/SampleBranch.h"
#include "samplegen/SampleOptions.h"
#include "platform/FreedMemory.h"

#include <QApplication>
#include <QComboBox>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace vantora;
using namespace vantora::bench;

namespace {

constexpr int kLedgers = 20;
constexpr int kClientScreens = 200;

fs::path dataOf(const fs::path& home)
{
    return home / "DATA";
}

bool prepareBranch(const fs::path& home)
{
    samplegen::SampleOptions o;
    samplegen::applySizePreset("large", &o);
    o.branch = kBranch;
    if (!generateAndBuildOnce(home, o))
        return false;
    std::ofstream(home / "Param.txt") << "USERNAME demo\r\nPASSWORD  demo\r\nIP ADDRESS 127.0.0.1\r\nBRAN_CODE "
                                      << kBranch << "\r\nFTP FOLDER BR012\r\nBRANCH NAME BENCH\r\n";
    // The running version in the bench's own version record, so that the session's first start
    // keeps Param.txt instead of taking the program for a new version.
    Home::setRoot(QString::fromStdString(home.string()));
    QString error;
    if (!VersionRecord::write(runningVersion(), QDate::currentDate(), &error)) {
        std::fprintf(stderr, "the version record: %s\n", error.toLocal8Bit().constData());
        return false;
    }
    const fs::path data = dataOf(home);
    if (fs::exists(data / "HOLD012.mdb"))
        return true;
    std::printf("generating and building its holdings...\n");
    std::fflush(stdout);
    samplegen::writeSampleSets(o, {{}, data, {}});
    holdings::BuildOptions h;
    h.dataDir = QString::fromStdString(data.string());
    h.branch = QString::fromLatin1(kBranch);
    h.key = QString::fromLatin1(kKey);
    h.today = QDate(2025, 4, 1);
    const auto holding = holdings::buildHoldingDatabase(h);
    if (!holding.ok) {
        std::fprintf(stderr, "build failed: %s\n", holding.message.toLocal8Bit().constData());
        return false;
    }
    return true;
}

// Shows a window by name, lets it paint, then unloads it.
void openAndClose(forms::Form& w)
{
    w.show();
    QApplication::processEvents();
    w.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<QString> column(db::Database& db, const char* sql)
{
    std::vector<QString> out;
    auto q = db.prepare(sql);
    while (q.step())
        out.push_back(q.getText(0));
    return out;
}

// The session; prints "peak <KiB>" of this process. With `idle` only the program's start.
int childSession(const fs::path& home, bool idle, int argc, char** argv)
{
    offscreenQuietly();
    QApplication app(argc, argv);
    Home::setRoot(QString::fromStdString(home.string()));
    registerProgram();
    forms::MsgBoxSeam boxes;
    if (!idle) {
        WorkingState& ws = workingState();
        ws.replaceBranchConn(openBranchFile(QString::fromStdString((dataOf(home) / "VANT012.mdb").string()),
                                            QString::fromLatin1(kKey)));
        ws.BranchCode = 12;
        for (const SegmentInfo& s : kSegments) {
            ws.SegCode = QLatin1String(s.code);
            for (const char* list : {win::A4CB, win::A4DB, win::A4WNB, win::ACNO})
                for (int twice = 0; twice < 2; ++twice)
                    openAndClose(*forms::windowNamed(list));
        }
        ws.SegCode = QStringLiteral("CM");
        const QString out = QString::fromStdString((home / "CMLEDGER.TXT").string());
        auto& grid = forms::form<reports::LedgerGridWindow>();
        const std::string busiest = "SELECT ACNO FROM TRANFAS WHERE SEGCODE = 'CM' GROUP BY ACNO ORDER BY COUNT(*) DESC "
                                    "LIMIT " + std::to_string(kLedgers);
        for (const QString& account : column(ws.BranchConn, busiest.c_str())) {
            const reports::LedgerRequest request{account, QStringLiteral("CM"), QDate(2024, 4, 1), QDate(2025, 3, 31), out};
            reports::runLedgerRequest(ws.BranchConn, request);
            grid.showLedger(request);
            QApplication::processEvents();
            grid.unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        auto& entry = forms::form<clientinfo::AccountEntryWindow>();
        auto& screen = forms::form<clientinfo::ClientInfoWindow>();
        const std::string clients = "SELECT CLIENT FROM CLIENT ORDER BY CLIENT LIMIT " + std::to_string(kClientScreens);
        for (const QString& acno : column(ws.BranchConn, clients.c_str())) {
            entry.EnteredAcno = acno;
            entry.AcnoName = acno;
            openAndClose(screen);
        }
        auto* viewer = static_cast<holdings::ClientSearchWindow*>(forms::showWindow(win::frmClientSearch));
        QApplication::processEvents();
        if (!viewer || !viewer->isLoaded()) {
            std::fprintf(stderr, "the holding viewer did not open: %s\n", qPrintable(boxes.texts().join(QStringLiteral(" / "))));
            return 1;
        }
        QComboBox* ids = viewer->Combo1;
        viewer->root()->activateWindow();
        ids->setFocus();
        for (int i = 0; i < ids->count(); ++i) {
            forms::sendKeyToFocus(Qt::Key_Down);
            QApplication::processEvents();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss);
    if (!boxes.texts().isEmpty())
        std::fprintf(stderr, "the windows said: %s\n", qPrintable(boxes.texts().join(QStringLiteral(" / "))));
    forms::resetForTests();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    if (argc >= 3 && (std::strcmp(argv[1], "--child-session") == 0 || std::strcmp(argv[1], "--child-idle") == 0))
        return childSession(argv[2], std::strcmp(argv[1], "--child-idle") == 0, argc, argv);
    int exitCode = 0;
    const auto args = parseBenchArgs(argc, argv, fs::temp_directory_path() / "vantora-memory-bench",
                               "Usage: memory_bench [--work DIR] [--runs N]\n"
                               "Generates and builds the large sample branch into DIR once (reused later), then measures\n"
                               "the peak memory of a session of the program on it, and of the program idle, in N\n"
                               "interleaved rounds (default 3), each in a process of its own.",
                               &exitCode, 3);
    if (!args)
        return exitCode;
    const int runs = args->runs;
    const fs::path home = args->work / "home";
    if (!prepareBranch(home))
        return 1;
    const std::string self = selfPath();
    const fs::path log = args->work / "bench.log";
    StepRounds idle{"the program started, nothing opened", {}, {}};
    StepRounds session{"a session on the large sample branch", {}, {}};
    for (int round = 0; round < runs; ++round) {
        idle.runs.push_back(runChild({self, "--child-idle", home.string()}, log));
        session.runs.push_back(runChild({self, "--child-session", home.string()}, log));
        std::printf(" round %d: idle %s MB, session %s MB in %s s\n", round + 1, mb(idle.runs.back().peakKb).c_str(),
                    mb(session.runs.back().peakKb).c_str(), secs(session.runs.back().seconds).c_str());
        std::fflush(stdout);
    }
    auto megabytes = [](const fs::path& p) { return mb(static_cast<long>(fs::file_size(p) / 1024)); };
    std::printf("\nVANT012.mdb %s MB, HOLD012.mdb %s MB; median (min-max) of %d interleaved rounds\n",
                megabytes(dataOf(home) / "VANT012.mdb").c_str(), megabytes(dataOf(home) / "HOLD012.mdb").c_str(), runs);
    std::printf("\n| process | peak RSS (MB) | wall time (s) |\n|---|---:|---:|\n");
    for (const StepRounds* s : {&idle, &session}) {
        Series peakMb;
        for (double kb : s->peakKb())
            peakMb.push_back(kb / 1024);
        std::printf("| %s | %s | %s |\n", s->name.c_str(), spreadText(spreadOf(peakMb), 0).c_str(),
                    s->ok() ? spreadText(spreadOf(s->seconds()), 2).c_str() : "FAILED");
    }
    return idle.ok() && session.ok() ? 0 : 1;
}
