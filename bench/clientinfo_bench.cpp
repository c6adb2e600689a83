// Client-information benchmark on a generated branch (1,000,000 transaction lines, 5,000
// clients by default), each measurement beside the bare queries it is made of, in one run:
//   (a) the client screen's load (balances and last transactions of six segments, client
//       master, branch, six brokerage panels) against the same statements prepared, bound and
//       stepped with nothing done to their rows;
//   (b) the balance-with-margin summary with its nine existence checks against its eleven
//       bare statements;
//   (c) a position query window of 5,000 rows read into the window's rows, against the bare
//       statement stepped with every value taken out; and, beside it, every cell formatted once
//       (a view formats only the cells it shows).
// The two sides of a pair alternate client by client, so both see the same cache and load.
#include "accountsdb/AccountsBuilder.h"
#include "clientinfo/ClientInfoLoad.h"
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/DrillDowns.h"
#include "clientinfo/MarginSummary.h"
#include "clientinfo/QueryRun.h"
#include "platform/Db.h"
#include "samplegen/SampleBranch.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::clientinfo;

namespace {

constexpr const char* kBranch = "012";
constexpr int32_t kBranchCode = 12;
constexpr const char* kKey = "tubrek";
constexpr const char* kBigClient = "BENCH5K";
constexpr int kBigRows = 5000;

struct Options {
    std::int64_t lines = 1000000;
    int clients = 5000;
    int samples = 300;
    fs::path work = fs::temp_directory_path() / "vantora-clientinfo-bench";
};

// A side of a pair: one duration per run, in milliseconds.
struct Series {
    std::vector<double> ms;
    double quantile(double q) const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[static_cast<std::size_t>(q * static_cast<double>(s.size() - 1))];
    }
    double total() const
    {
        double t = 0;
        for (double m : ms)
            t += m;
        return t;
    }
};

double timeMs(const std::function<void()>& run)
{
    const auto started = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Prepares, binds the texts and steps every row; returns the first row's first value as text.
QString bare(db::Database& db, const char* sql, std::initializer_list<QString> texts, int32_t branch = -1)
{
    auto st = db.prepare(sql);
    int i = 1;
    if (branch >= 0)
        st.bind(i++, branch);
    for (const QString& t : texts)
        st.bind(i++, t);
    QString first;
    bool any = false;
    while (st.step()) {
        if (!any)
            first = st.isNull(0) ? QString() : st.getText(0);
        any = true;
    }
    return any ? first : QStringLiteral("<none>");
}

// The client screen's statements, as its load issues them, with nothing done to the rows.
void bareClientLoad(db::Database& db, const QString& acno)
{
    for (const InfoSegment& s : kInfoSegments) {
        const QString code = QLatin1String(s.code);
        auto st = db.prepare("SELECT PAYOUT, PHONE, CLB, ASON FROM ACMFAS "
                             "WHERE BRAN_CODE = ?1 AND ACNO = ?2 AND SEGCODE = ?3 ORDER BY rowid LIMIT 1");
        st.bind(1, kBranchCode).bind(2, acno).bind(3, code);
        if (st.step() && st.getDouble(2) != 0 && !st.isNull(3))
            bare(db, "SELECT SOU, VAL, REFACNO, SOUDES FROM TRANFAS WHERE BRAN_CODE = ?1 AND ACNO = ?2 AND SEGCODE = ?3 "
                     "ORDER BY DATE1 DESC, DOCNO DESC, rowid DESC LIMIT 1",
                 {acno, code}, kBranchCode);
    }
    if (bare(db, "SELECT * FROM CLIENT WHERE BRAN_CODE = ?1 AND CLIENT = ?2 ORDER BY rowid LIMIT 1", {acno},
             kBranchCode) == QLatin1String("<none>"))
        return;
    bare(db, "SELECT BRAN_CODE, CLIENTDES, PHONE, PHONE1, PHONE2 FROM FR WHERE BRAN_CODE = ?1 ORDER BY rowid LIMIT 1", {},
         kBranchCode);
    for (const BrokerageSegment& s : kBrokerageSegments)
        bare(db, "SELECT * FROM BROKERAGE WHERE BRAN_CODE = ?1 AND CLIENT = ?2 AND SEGCODE = ?3 ORDER BY rowid LIMIT 1",
             {acno, QLatin1String(s.code)}, kBranchCode);
}

void bareMargin(db::Database& db, const QString& code)
{
    if (bare(db, "SELECT * FROM DN_MAIN_FAS WHERE CLIENT = ?1 ORDER BY rowid LIMIT 1", {code}) == QLatin1String("<none>"))
        return;
    bare(db, "SELECT * FROM DN_ALLPARAM ORDER BY rowid LIMIT 1", {});
    for (const DrillDown& d : kDrillDowns) {
        const std::string sql = drillDownExistsSql(d).toStdString();
        bare(db, sql.c_str(), {code});
    }
}

void barePositions(db::Database& db, const QueryRequest& request)
{
    auto st = db.prepare(request.statement.toStdString());
    st.bind(1, request.values[0]);
    // Every value taken out as the database holds it: numbers as numbers, text as text.
    double sum = 0;
    std::size_t rows = 0;
    while (st.step()) {
        for (int i = 0; i < st.columnCount(); ++i) {
            if (st.kind(i) == db::Statement::Kind::Text)
                sum += static_cast<double>(st.getText(i).size());
            else
                sum += st.getDouble(i);
        }
        ++rows;
    }
    if (rows != kBigRows || sum == 0)
        std::fputs("no position rows\n", stderr);
}

void readPositions(const ConnectionProvider& provider, const QueryRequest& request)
{
    const QueryOutcome out = runQuery(provider, QueryWindow::Position, request);
    if (!out.result || out.result->rows.size() != kBigRows)
        std::fputs("no position rows\n", stderr);
}

void formattedPositions(const ConnectionProvider& provider, const QueryRequest& request)
{
    const QueryOutcome out = runQuery(provider, QueryWindow::Position, request);
    std::size_t chars = 0;
    if (out.result) {
        for (const auto& row : out.result->rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
                chars += static_cast<std::size_t>(cellText(row[i], out.result->formats[i]).size());
        }
    }
    if (chars == 0)
        std::fputs("no position rows\n", stderr);
}

bool prepareBranch(const Options& o)
{
    const fs::path data = o.work / "DATA";
    const fs::path stamp = o.work / ("built-" + std::to_string(o.lines) + "-" + std::to_string(o.clients));
    if (fs::exists(stamp) && fs::exists(data / "VANT012.mdb"))
        return true;
    fs::remove_all(o.work);
    fs::create_directories(data);
    std::printf("generating %lld lines for %d clients in %s ...\n", static_cast<long long>(o.lines), o.clients,
                o.work.c_str());
    samplegen::SampleOptions so;
    so.branch = kBranch;
    so.lines = o.lines;
    so.clients = o.clients;
    so.seed = 1;
    samplegen::writeSampleFiles(so, data);
    std::puts("building the accounts database ...");
    accountsdb::BuildOptions bo;
    bo.dataDir = QString::fromStdString(data.string());
    bo.branch = QString::fromLatin1(kBranch);
    bo.key = QString::fromLatin1(kKey);
    bo.today = QDate(2025, 3, 31);
    const accountsdb::BuildResult r = accountsdb::buildAccountsDatabase(bo);
    if (!r.ok) {
        std::fprintf(stderr, "build failed: %s\n", r.message.toLocal8Bit().constData());
        return false;
    }
    // One client with 5,000 open positions for the query window.
    db::Database db = db::Database::openExisting(QString::fromStdString((data / "VANT012.mdb").string()), kKey);
    db::Transaction tx(db);
    auto ins = db.prepare("INSERT INTO DN_MAIN_POSITION (CLIENT, BRAN_CODE, INSTR, SYMBOL, EXPdate, STRIK_PRIC, "
                          "OPTION_TYP, QTY, AVGRATE, CLRATE, PROFIT, SPANRATE, SPANMARGIN, MARGINEXPO, OPTIONMTM, "
                          "GROSSEXPO, SEG) VALUES (?1, 12, ?2, ?3, '2025-04-24', ?4, 'CE', ?5, ?6, ?7, ?8, 12.5, ?9, "
                          "?10, ?11, ?12, 'FO')");
    for (int i = 0; i < kBigRows; ++i) {
        const double qty = 50.0 * (1 + i % 9), avg = 100 + i * 0.05, close = avg * 1.01;
        ins.bind(1, kBigClient).bind(2, i % 3 ? "OPTSTK" : "FUTSTK").bind(3, QStringLiteral("SYM%1").arg(i % 700));
        ins.bind(4, 100.0 * (i % 40)).bind(5, qty).bind(6, avg).bind(7, close).bind(8, (close - avg) * qty);
        ins.bind(9, qty * close * 0.125).bind(10, qty * close * 0.035).bind(11, qty * close).bind(12, qty * close * 1.5);
        ins.run();
    }
    tx.commit();
    std::FILE* f = std::fopen(stamp.c_str(), "w");
    if (f)
        std::fclose(f);
    return true;
}

// Every n-th value of a one-column statement, up to `count` of them.
std::vector<QString> sample(db::Database& db, const char* sql, int count)
{
    std::vector<QString> all;
    auto st = db.prepare(sql);
    while (st.step())
        all.push_back(st.getText(0));
    std::vector<QString> picked;
    const std::size_t step = std::max<std::size_t>(1, all.size() / static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < all.size() && picked.size() < static_cast<std::size_t>(count); i += step)
        picked.push_back(all[i]);
    return picked;
}

void row(const char* what, const char* side, const Series& s, int runs)
{
    std::printf("| %s | %s | %d | %.3f | %.3f | %.3f | %.1f |\n", what, side, runs, s.quantile(0.5), s.quantile(0.95),
                s.quantile(1.0), s.total());
}

void ratio(const char* what, const Series& whole, const Series& bareSide)
{
    std::printf("| %s | whole / bare | | %.2fx | | | %.2fx |\n", what, whole.quantile(0.5) / bareSide.quantile(0.5),
                whole.total() / bareSide.total());
}

int usage(int code)
{
    std::puts("Usage: clientinfo_bench [--lines N] [--clients N] [--samples N] [--work DIR]\n"
              "A generated branch is built once in the work folder and kept for the next run.");
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--lines" && i + 1 < argc)
            o.lines = std::atoll(argv[++i]);
        else if (a == "--clients" && i + 1 < argc)
            o.clients = std::atoi(argv[++i]);
        else if (a == "--samples" && i + 1 < argc)
            o.samples = std::atoi(argv[++i]);
        else if (a == "--work" && i + 1 < argc)
            o.work = argv[++i];
        else
            return usage(a == "--help" ? 0 : 2);
    }
    if (!prepareBranch(o))
        return 1;
    db::Database db = db::Database::openExisting(QString::fromStdString((o.work / "DATA" / "VANT012.mdb").string()), kKey);
    const ConnectionProvider provider(db);

    const std::vector<QString> accounts = sample(db, "SELECT CLIENT FROM CLIENT ORDER BY CLIENT", o.samples);
    const std::vector<QString> marginClients = sample(db, "SELECT CLIENT FROM DN_MAIN_FAS ORDER BY CLIENT", o.samples);
    const QueryRequest positions = drillDownRequest(kDrillDowns[0], QString::fromLatin1(kBigClient));

    // A first pass warms the page cache for both sides alike.
    for (const QString& a : accounts) {
        QString seg;
        loadClientInfo(db, kBranchCode, a, a, seg);
    }

    // Each client's pair runs three times; the fastest of each side counts, so a stray pause of
    // the machine does not land on one side only.
    constexpr int kRounds = 3;
    const auto fastest = [](const std::function<void()>& run) {
        double best = timeMs(run);
        for (int r = 1; r < kRounds; ++r)
            best = std::min(best, timeMs(run));
        return best;
    };
    Series loadWhole, loadBare, marginWhole, marginBare, posWhole, posBare, posFormatted;
    for (const QString& a : accounts) {
        QString seg;
        loadWhole.ms.push_back(fastest([&] { loadClientInfo(db, kBranchCode, a, a, seg); }));
        loadBare.ms.push_back(fastest([&] { bareClientLoad(db, a); }));
    }
    for (const QString& c : marginClients) {
        marginWhole.ms.push_back(fastest([&] { loadMarginSummary(db, c); }));
        marginBare.ms.push_back(fastest([&] { bareMargin(db, c); }));
    }
    for (int i = 0; i < 10; ++i) {
        posWhole.ms.push_back(fastest([&] { readPositions(provider, positions); }));
        posBare.ms.push_back(fastest([&] { barePositions(db, positions); }));
        posFormatted.ms.push_back(fastest([&] { formattedPositions(provider, positions); }));
    }

    std::printf("\nbranch: %lld transaction lines, %d clients (%s)\n\n", static_cast<long long>(o.lines), o.clients,
                o.work.c_str());
    std::puts("| measurement | side | runs | median (ms) | p95 (ms) | max (ms) | total (ms) |");
    std::puts("|---|---|---:|---:|---:|---:|---:|");
    row("client screen load", "whole", loadWhole, static_cast<int>(accounts.size()));
    row("client screen load", "bare queries", loadBare, static_cast<int>(accounts.size()));
    ratio("client screen load", loadWhole, loadBare);
    row("margin summary + 9 checks", "whole", marginWhole, static_cast<int>(marginClients.size()));
    row("margin summary + 9 checks", "bare queries", marginBare, static_cast<int>(marginClients.size()));
    ratio("margin summary + 9 checks", marginWhole, marginBare);
    row("positions, 5,000 rows", "into the window's rows", posWhole, 10);
    row("positions, 5,000 rows", "bare statement", posBare, 10);
    ratio("positions, 5,000 rows", posWhole, posBare);
    row("positions, 5,000 rows", "and every cell formatted once", posFormatted, 10);
    ratio("positions, every cell formatted", posFormatted, posBare);
    return 0;
}
