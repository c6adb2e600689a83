// Download benchmark: one file on the local FTP server of the tests (pyftpdlib on 127.0.0.1),
// fetched side by side by
//   (a) curl's command line,
//   (b) the program's FTP client: Connect, ChangeDir, ListDir and DownloadFile, with a receiver
//       of every progress event, in the program's active mode (the server connects back) and
//       in passive mode, and
//   (c) START of the accounts download window (offscreen), which shows every progress event in
//       its bar and labels; the file is no archive, so the run ends at the unpacking.
// Each round runs every fetch once, in turn (--runs rounds); the table gives the median
// throughput with its spread (smallest and largest), and the ratio to curl's throughput in the
// same mode, taken round by round, with its median and spread. The files lie in memory (/dev/shm, or --dir), so
// the disk's write-back does not blur the figures. scripts/bench.sh download runs it
// (--mb 500 --runs 5 --dir DIR).
#include "Rounds.h"
#include "FtpServer.h"
#include "TempHome.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/ftp/CFtp.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/TransferForms.h"
#include "platform/FreedMemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace vantora;

namespace {

const QString kFolder = QStringLiteral("BR012");
const QString kFile = QStringLiteral("VANT012.zip");

struct Options {
    qint64 megabytes = 500;
    int runs = 5;
    QByteArray dir = QFileInfo(QStringLiteral("/dev/shm")).isDir() ? "/dev/shm" : "";
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mb") == 0)
            o.megabytes = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--dir") == 0)
            o.dir = argv[i + 1];
    }
    return o;
}

// Bytes that do not compress, written in pieces so the benchmark needs no file in memory.
bool writeServedFile(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray piece(1 << 20, '\0');
    quint64 x = 88172645463325252ull;
    for (qint64 done = 0; done < bytes;) {
        for (qsizetype i = 0; i + 8 <= piece.size(); i += 8) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            std::memcpy(piece.data() + i, &x, 8);
        }
        const qint64 n = std::min<qint64>(piece.size(), bytes - done);
        if (f.write(piece.constData(), n) != n)
            return false;
        done += n;
    }
    return f.flush();
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One fetch with curl's command line; the wall time of the whole process, -1 on failure.
double fetchWithCurl(const test::FtpServer& server, bool passive, const QString& target)
{
    QFile::remove(target);
    QStringList args = {QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-o"), target,
                        QStringLiteral("--user"), server.options().user + QLatin1Char(':') + server.options().password};
    if (!passive)
        args << QStringLiteral("-P") << QStringLiteral("-");
    args << QStringLiteral("ftp://%1/%2/%3").arg(server.address(), kFolder, kFile);
    const auto started = std::chrono::steady_clock::now();
    QProcess curl;
    curl.start(QStringLiteral("curl"), args);
    if (!curl.waitForFinished(-1) || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return -1;
    }
    return seconds(started);
}

// One fetch with the program's client, from the connection to the closed file.
double fetchWithClient(const test::FtpServer& server, bool passive, const QString& target, qint64* events)
{
    QFile::remove(target);
    const auto started = std::chrono::steady_clock::now();
    CFtp ftp;
    ftp.setPassiveSementic(passive);
    double lastBytes = 0;
    QObject::connect(&ftp, &CFtp::TransferProgress, &ftp, [&](int, double bytes, double) {
        ++*events;
        lastBytes = bytes;
    });
    QObject::connect(&ftp, &CFtp::ErrorMsg, &ftp,
                     [](const QString& e) { std::fprintf(stderr, "client: %s\n", e.toLocal8Bit().constData()); });
    ftp.setTransferType(CFtp::FTP_TRANSFER_TYPE_BINARY);
    if (!ftp.Connect(server.address(), server.options().user, server.options().password, {})
        || !ftp.ChangeDir(kFolder) || !ftp.ListDir(QStringLiteral("VANT*"), true) || !ftp.DownloadFile(kFile, target))
        return -1;
    ftp.CloseConnection();
    return seconds(started);
}

// One START of the accounts download window, up to the end of the run; its downloaded file
// in `fetched`.
double fetchWithWindow(const test::FtpServer& server, QString* fetched)
{
    test::TempHome home;
    home.write(QStringLiteral("Param.txt"),
               test::paramFileBytes(server.options().user, server.options().password, server.address(),
                                    QStringLiteral("012"), kFolder, QStringLiteral("BENCH BRANCH")));
    forms::MsgBoxSeam boxes; // "Connected", then the archive that cannot be unpacked
    auto& window = forms::form<AccountsDownloadWindow>();
    window.show();
    const auto started = std::chrono::steady_clock::now();
    window.cmdStart_Click();
    const double took = seconds(started);
    *fetched = home.data() + QLatin1Char('/') + kFile;
    const qint64 size = QFile(*fetched).size();
    forms::resetForTests();
    if (boxes.texts().value(0) != QLatin1String("Connected") || size <= 0) {
        std::fprintf(stderr, "window: %s\n", qUtf8Printable(boxes.texts().join(QLatin1Char('|'))));
        return -1;
    }
    return took;
}

struct Fetch {
    std::string name;
    bench::Series mbPerSecond;
};

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    const Options o = parse(argc, argv);
    if (!o.dir.isEmpty())
        qputenv("TMPDIR", o.dir); // where the server's temporary root goes
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerTransferForms();
    installTransferHooks();
    const qint64 bytes = o.megabytes * 1000 * 1000;

    test::FtpServer server;
    if (!server.started()) {
        std::fprintf(stderr, "%s\n", server.error().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Writing a %lld MB file for the server...\n", static_cast<long long>(o.megabytes));
    server.mkdir(kFolder);
    if (!writeServedFile(server.root() + QLatin1Char('/') + kFolder + QLatin1Char('/') + kFile, bytes)) {
        std::fprintf(stderr, "cannot write the served file\n");
        return 1;
    }
    const QString target = server.root() + QStringLiteral("/../fetched.zip");

    // Side by side in each run: curl and the client in each mode, then the window (active mode,
    // as the program connects).
    Fetch series[5] = {{"curl, active", {}},   {"client, active", {}}, {"curl, passive", {}},
                       {"client, passive", {}}, {"window, active", {}}};
    const int curlOf[5] = {0, 0, 2, 2, 0};
    auto rate = [bytes](double s) { return static_cast<double>(bytes) / 1e6 / s; };
    qint64 eventsPerRun = 0;
    for (int run = 0; run < o.runs; ++run) {
        for (int mode = 0; mode < 2; ++mode) {
            const bool passive = mode == 1;
            const double curlSeconds = fetchWithCurl(server, passive, target);
            if (curlSeconds < 0 || QFile(target).size() != bytes)
                return 1;
            qint64 events = 0;
            const double clientSeconds = fetchWithClient(server, passive, target, &events);
            if (clientSeconds < 0 || QFile(target).size() != bytes)
                return 1;
            eventsPerRun = events;
            series[mode * 2].mbPerSecond.push_back(rate(curlSeconds));
            series[mode * 2 + 1].mbPerSecond.push_back(rate(clientSeconds));
            std::printf("run %d %-7s curl %6.2f s  client %6.2f s\n", run + 1, passive ? "passive" : "active",
                        curlSeconds, clientSeconds);
            std::fflush(stdout);
        }
        QFile::remove(target);
        QString fetched;
        const double windowSeconds = fetchWithWindow(server, &fetched);
        if (windowSeconds < 0)
            return 1;
        series[4].mbPerSecond.push_back(rate(windowSeconds));
        std::printf("run %d window  %6.2f s\n", run + 1, windowSeconds);
        std::fflush(stdout);
    }
    QFile::remove(target);

    std::printf("\n%lld MB over loopback into %s, %d runs; the client raised %lld progress events a run\n",
                static_cast<long long>(o.megabytes), qUtf8Printable(QDir::tempPath()), o.runs,
                static_cast<long long>(eventsPerRun));
    std::printf("median (min-max) of %d interleaved rounds\n\n", o.runs);
    std::printf("| fetch | MB/s | / curl, round by round |\n|---|---:|---:|\n");
    for (int i = 0; i < 5; ++i) {
        const Fetch& f = series[i];
        const std::string ratio = curlOf[i] == i ? std::string("-")
                                                 : bench::spreadText(bench::spreadOf(bench::ratios(
                                                                         f.mbPerSecond, series[curlOf[i]].mbPerSecond)),
                                                                     2);
        std::printf("| %s | %s | %s |\n", f.name.c_str(), bench::spreadText(bench::spreadOf(f.mbPerSecond)).c_str(),
                    ratio.c_str());
    }
    return 0;
}
