// Holding and receipt benchmark on a generated branch, side by side in interleaved rounds:
//   (a) HOLD012.txt (250,000 holdings of 5,000 clients) imported by the sqlite3 shell into an
//       unencrypted database, followed by the CREATE INDEX statement of the build (the
//       viewer's index);
//   (b) the holding build of the same file (encrypted, with the viewer's index);
//   (c) the receipt set (1,000,000 TRANFAS lines, 300,000 ISIN lines and the nine smaller files)
//       imported by the sqlite3 shell, followed by the build's CREATE INDEX statements;
//   (d) the receipt build of the same files (encrypted);
// each in a process of its own, so its wall time and peak resident memory are its own, each
// round running all four (--runs, default 3; median and spread, and each build's ratio to its
// import taken round by round); then the holding viewer's reads on the database of (b):
//   (e) load: the database opened read-only and the id list filled;
//   (f) one arrow key in the id list: the quick refresh of the client left and the display of
//       the next one, for every client in id order;
// and the same two in the viewer window itself (offscreen), its lists, labels and grid included:
//   (g) the window opened by name until its lists are filled and painted;
//   (h) Down in the id list, the key's handling and the repaint it causes, for every client.
#include "BenchSupport.h"
#include "holdings/HoldingBook.h"
#include "holdings/HoldingBuild.h"
#include "holdings/HoldingTable.h"
#include "holdings/ReceiptBuild.h"
#include "holdings/ReceiptTables.h"
#include "holdings/windows/ClientSearchWindow.h"
#include "holdings/windows/HoldingsForms.h"
#include "platform/Home.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Navigation.h"

#include <QApplication>
#include <QComboBox>
#include "samplegen/SampleBranch.h"
#include "platform/FreedMemory.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace vantora;
using namespace vantora::bench;

namespace {

constexpr const char* kBranch = "012";
constexpr const char* kKey = "tubrek";

struct Options {
    std::int64_t holdings = 250000;
    int clients = 5000;
    std::int64_t receiptLines = 1000000;
    std::int64_t isinLines = 300000;
    fs::path work = fs::temp_directory_path() / ("vantora-holdings-bench-" + std::to_string(getpid()));
    std::string sqlite = "/usr/bin/sqlite3";
    bool keep = false;
    int runs = 3;
};

int childGenerate(const Options& o, const fs::path& hold, const fs::path& rcpt)
{
    samplegen::SampleOptions s;
    s.branch = kBranch;
    s.clients = o.clients;
    s.lines = 20000; // the accounts ledger, which only lends the balances
    s.holdingLines = o.holdings;
    s.receiptLines = o.receiptLines;
    s.isinLines = o.isinLines;
    const std::string problem = samplegen::checkOptions(s);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    samplegen::writeSampleSets(s, {{}, hold, rcpt});
    return 0;
}

holdings::BuildOptions buildOptions(const fs::path& data)
{
    holdings::BuildOptions b;
    b.dataDir = QString::fromStdString(data.string());
    b.branch = QString::fromLatin1(kBranch);
    b.key = QString::fromLatin1(kKey);
    b.today = QDate(2025, 4, 1);
    return b;
}

int childBuild(bool holding, const fs::path& data)
{
    const auto o = buildOptions(data);
    const BuildResult r = holding ? holdings::buildHoldingDatabase(o) : holdings::buildReceiptDatabase(o);
    if (!r.ok || !r.warnings.isEmpty()) {
        std::fprintf(stderr, "build failed: %s %s\n", r.message.toLocal8Bit().constData(),
                     r.warnings.join(QLatin1Char('\n')).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

double msSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Prints "load <ms> <entries>" and "key <median> <p99> <max> <keys>".
int childViewer(const fs::path& data)
{
    const auto started = std::chrono::steady_clock::now();
    auto book = holdings::HoldingBook::open(QString::fromStdString(data.string()), QString::fromLatin1(kBranch),
                                            QString::fromLatin1(kKey));
    const auto entries = book.clients(holdings::ListOrder::ById);
    std::printf("load %.1f %zu\n", msSince(started), entries.size());
    std::vector<double> ms;
    std::size_t lines = 0;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const auto t = std::chrono::steady_clock::now();
        const auto quick = book.balance(entries[i]);
        const auto view = book.client(entries[i + 1]);
        ms.push_back(msSince(t));
        lines += view ? view->lines.size() : 0;
        if (!quick || !view)
            return 1;
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return 1;
    std::printf("key %.2f %.2f %.2f %zu %zu\n", ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), ms.size(),
                lines);
    return 0;
}

// The viewer window on a home whose DATA holds the database. Prints "window <load ms> <entries>"
// and "wkey <median> <p99> <max> <keys>".
int childViewerWindow(const fs::path& home, int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Home::setRoot(QString::fromStdString(home.string()));
    holdings::registerHoldingsForms();
    const auto started = std::chrono::steady_clock::now();
    auto* window = static_cast<holdings::ClientSearchWindow*>(forms::showWindow(win::frmClientSearch));
    QApplication::processEvents();
    if (!window || !window->isLoaded())
        return 1;
    QComboBox* ids = window->Combo1;
    std::printf("window %.1f %d\n", msSince(started), ids->count());
    // The keys go where typing goes: the id box's edit field, in the active window.
    window->root()->activateWindow();
    ids->setFocus();
    forms::sendKeyToFocus(Qt::Key_Down); // the first client: the list starts with nothing selected
    QApplication::processEvents();
    std::vector<double> ms;
    for (int i = 0; i + 1 < ids->count(); ++i) {
        const auto t = std::chrono::steady_clock::now();
        forms::sendKeyToFocus(Qt::Key_Down);
        QApplication::processEvents();
        ms.push_back(msSince(t));
    }
    if (ms.empty() || ids->currentIndex() != ids->count() - 1) {
        std::fprintf(stderr, "the id list stands at %d of %d\n", ids->currentIndex(), ids->count());
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("wkey %.2f %.2f %.2f %zu\n", ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), ms.size());
    return 0;
}

std::vector<loader::TableDef> holdingTables()
{
    return {holdings::holdingTable(QString::fromLatin1(kBranch))};
}

void usage()
{
    std::puts("Usage: holdings_bench [--holdings N] [--clients N] [--receipt-lines N] [--isin-lines N] [--runs N]\n"
              "                      [--work DIR] [--sqlite3 PATH] [--keep]\n"
              "Generates a branch (by default 250,000 holdings of 5,000 clients, a receipt set of 1,000,000\n"
              "transaction and 300,000 ISIN lines) and times, each in its own process, in N interleaved rounds\n"
              "(default 3), the sqlite3 shell's .import of the holding file and of the receipt set with the\n"
              "builds' CREATE INDEX statements beside this program's builds of them;\n"
              "then the holding viewer's load and arrow key on the built database.");
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (a == "--holdings")
            o.holdings = std::atoll(next().c_str());
        else if (a == "--clients")
            o.clients = std::atoi(next().c_str());
        else if (a == "--receipt-lines")
            o.receiptLines = std::atoll(next().c_str());
        else if (a == "--isin-lines")
            o.isinLines = std::atoll(next().c_str());
        else if (a == "--runs")
            o.runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--work")
            o.work = next();
        else if (a == "--sqlite3")
            o.sqlite = next();
        else if (a == "--keep")
            o.keep = true;
        else if (a == "--child-generate" && i + 2 < args.size())
            return childGenerate(o, args[i + 1], args[i + 2]);
        else if ((a == "--child-build-holding" || a == "--child-build-receipt") && i + 1 < args.size())
            return childBuild(a == "--child-build-holding", args[i + 1]);
        else if (a == "--child-viewer" && i + 1 < args.size())
            return childViewer(args[i + 1]);
        else if (a == "--child-viewer-window" && i + 1 < args.size())
            return childViewerWindow(args[i + 1], argc, argv);
        else {
            usage();
            return a == "--help" ? 0 : 2;
        }
    }

    fs::create_directories(o.work);
    useOwnSettingsFolder(o.work);
    const std::string self = selfPath();
    const fs::path log = o.work / "bench.log";
    const fs::path holdFiles = o.work / "hold", rcptFiles = o.work / "rcpt", data = o.work / "DATA";
    const std::vector<std::string> sizeArgs = {"--holdings", std::to_string(o.holdings), "--clients",
                                               std::to_string(o.clients), "--receipt-lines",
                                               std::to_string(o.receiptLines), "--isin-lines",
                                               std::to_string(o.isinLines)};
    auto child = [&](std::vector<std::string> tail) {
        std::vector<std::string> a{self};
        a.insert(a.end(), sizeArgs.begin(), sizeArgs.end());
        a.insert(a.end(), tail.begin(), tail.end());
        return a;
    };
    std::printf("generating %s holdings of %s clients, %s receipt and %s ISIN lines...\n",
                thousands(o.holdings).c_str(), thousands(o.clients).c_str(), thousands(o.receiptLines).c_str(),
                thousands(o.isinLines).c_str());
    std::fflush(stdout);
    if (!runChild(child({"--child-generate", holdFiles.string(), rcptFiles.string()}), log).ok) {
        std::fprintf(stderr, "generation failed, see %s\n", log.c_str());
        return 1;
    }

    bool allOk = true;
    auto megabytes = [](const fs::path& p) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f MB", fs::exists(p) ? fs::file_size(p) / 1048576.0 : 0.0);
        return std::string(b);
    };
    const bool haveShell = fs::exists(o.sqlite);
    auto show = [&](const StepRounds& step) {
        const StepResult& r = step.runs.back();
        std::printf("  %-48s %8s s %6s MB%s\n", step.name.c_str(), secs(r.seconds).c_str(), mb(r.peakKb).c_str(),
                    r.ok ? "" : "  FAILED");
        std::fflush(stdout);
    };
    auto shellImport = [&](StepRounds& step, const std::vector<loader::TableDef>& tables, const fs::path& files) {
        if (!haveShell) {
            step.note = "skipped: " + o.sqlite + " missing";
            return;
        }
        const fs::path script = o.work / "import.sql", db = o.work / "shell.sqlite";
        fs::remove(db);
        writeShellScript(script, tables, files);
        step.runs.push_back(runChild({o.sqlite, db.string()}, log, script));
        step.note = "unencrypted, the build's indexes, " + megabytes(db);
        show(step);
        fs::remove(db);
    };
    auto build = [&](StepRounds& step, const char* which, const fs::path& files, const std::string& dbName,
                     const char* what) {
        fs::remove_all(data);
        fs::create_directories(data);
        for (const auto& e : fs::directory_iterator(files))
            fs::copy_file(e.path(), data / e.path().filename());
        step.runs.push_back(runChild(child({which, data.string()}), log));
        step.note = std::string(what) + ", " + megabytes(data / dbName);
        show(step);
    };

    StepRounds holdShell{"(a) holding file, sqlite3 .import + CREATE INDEX", {}, {}};
    StepRounds holdBuild{"(b) holding build", {}, {}};
    StepRounds rcptShell{"(c) receipt set, sqlite3 .import + CREATE INDEX", {}, {}};
    StepRounds rcptBuild{"(d) receipt build", {}, {}};
    const fs::path viewerHome = o.work / "viewer", viewerData = viewerHome / "DATA";
    for (int round = 0; round < o.runs; ++round) {
        std::printf(" round %d\n", round + 1);
        shellImport(holdShell, holdingTables(), holdFiles);
        build(holdBuild, "--child-build-holding", holdFiles, "HOLD012.mdb", "encrypted, indexed");
        if (round == 0) {
            // The viewer reads the database of (b); the receipt build below works in DATA too.
            fs::create_directories(viewerData);
            fs::copy_file(data / "HOLD012.mdb", viewerData / "HOLD012.mdb", fs::copy_options::overwrite_existing);
            std::ofstream(viewerHome / "Param.txt") << "USERNAME demo\r\nPASSWORD  demo\r\nIP ADDRESS 127.0.0.1\r\n"
                                                        "BRAN_CODE " << kBranch << "\r\nFTP FOLDER BR012\r\nBRANCH NAME BENCH\r\n";
        }
        shellImport(rcptShell, holdings::receiptTables(), rcptFiles);
        build(rcptBuild, "--child-build-receipt", rcptFiles, "RCPT012.mdb", "encrypted");
    }
    for (const StepRounds* step : {&holdShell, &holdBuild, &rcptShell, &rcptBuild})
        allOk = allOk && (step->ok() || (!haveShell && (step == &holdShell || step == &rcptShell)));

    const fs::path viewerOut = o.work / "viewer.txt";
    fs::remove(viewerOut);
    const StepResult v = runChild(child({"--child-viewer", viewerData.string()}), viewerOut);
    std::ifstream in(viewerOut);
    std::string word;
    double loadMs = 0, median = 0, p99 = 0, worst = 0;
    std::size_t entries = 0, keys = 0, lines = 0;
    in >> word >> loadMs >> entries >> word >> median >> p99 >> worst >> keys >> lines;
    allOk = allOk && v.ok;
    const fs::path windowOut = o.work / "window.txt";
    fs::remove(windowOut);
    const StepResult wv = runChild(child({"--child-viewer-window", viewerHome.string()}), windowOut);
    std::ifstream win(windowOut);
    double wLoad = 0, wMedian = 0, wP99 = 0, wWorst = 0;
    std::size_t wEntries = 0, wKeys = 0;
    std::string line;
    while (std::getline(win, line)) {
        if (line.rfind("window ", 0) == 0)
            std::sscanf(line.c_str(), "window %lf %zu", &wLoad, &wEntries);
        else if (line.rfind("wkey ", 0) == 0)
            std::sscanf(line.c_str(), "wkey %lf %lf %lf %zu", &wMedian, &wP99, &wWorst, &wKeys);
    }
    allOk = allOk && wv.ok;

    std::printf("\nmedian (min-max) of %d interleaved rounds\n", o.runs);
    std::printf("\n| step | wall time (s) | peak RSS (MB) | / its import | note |\n|---|---:|---:|---:|---|\n");
    const std::pair<const StepRounds*, const StepRounds*> table[] = {
        {&holdShell, nullptr}, {&holdBuild, &holdShell}, {&rcptShell, nullptr}, {&rcptBuild, &rcptShell}};
    for (const auto& [step, yardstick] : table) {
        if (step->runs.empty()) {
            std::printf("| %s | - | - | - | %s |\n", step->name.c_str(), step->note.c_str());
            continue;
        }
        const std::string ratio = yardstick && !yardstick->runs.empty()
                                      ? spreadText(spreadOf(ratios(step->seconds(), yardstick->seconds())), 2)
                                      : std::string("-");
        std::printf("| %s | %s | %s | %s | %s%s |\n", step->name.c_str(), spreadText(spreadOf(step->seconds()), 2).c_str(),
                    mb(static_cast<long>(spreadOf(step->peakKb()).median)).c_str(), ratio.c_str(),
                    step->ok() ? "" : "FAILED ", step->note.c_str());
    }
    if (v.ok) {
        std::printf("\nViewer reads on (b), %s MB peak RSS:\n", mb(v.peakKb).c_str());
        std::printf("| step | time |\n|---|---:|\n");
        std::printf("| (e) load: open read-only, fill the id list (%zu entries) | %.1f ms |\n", entries, loadMs);
        std::printf("| (f) one arrow key: quick refresh + next client's display, median of %zu | %.2f ms |\n", keys,
                    median);
        std::printf("| (f) the same, 99th percentile / worst | %.2f / %.2f ms |\n", p99, worst);
        std::printf("(%.1f holdings a client on average)\n", keys ? static_cast<double>(lines) / keys : 0.0);
    } else {
        std::printf("\nviewer reads FAILED, see %s\n", viewerOut.c_str());
    }
    if (wv.ok) {
        std::printf("\nViewer window (offscreen) on (b), %s MB peak RSS:\n| step | time |\n|---|---:|\n",
                    mb(wv.peakKb).c_str());
        std::printf("| (g) open by name until the lists (%zu entries) are filled and painted | %.1f ms |\n", wEntries,
                    wLoad);
        std::printf("| (h) Down in the id list, handled and repainted, median of %zu | %.2f ms |\n", wKeys, wMedian);
        std::printf("| (h) the same, 99th percentile / worst | %.2f / %.2f ms |\n", wP99, wWorst);
    } else {
        std::printf("\nviewer window FAILED, see %s\n", windowOut.c_str());
    }
    // A failed step keeps the work files: the steps' output is in bench.log there.
    if (!o.keep && allOk)
        fs::remove_all(o.work);
    else
        std::printf("\nwork files kept in %s (the steps' output in bench.log)\n", o.work.c_str());
    return allOk ? 0 : 1;
}
