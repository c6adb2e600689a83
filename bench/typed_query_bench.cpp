// A typed statement's answer, three ways, in interleaved rounds (median and spread of --runs
// rounds), on a generated branch (400 clients, 20,000 transaction lines) built once into --work:
//   - the query worker as the bill's query mode runs it: the process started, the key handed over
//     and derived, the statement run under the guard, every row back in the program;
//   - the engine's own shell (sqlcipher) on the same file and statement, which also starts a
//     process and derives the key, its rows read whole: what the worker is measured against;
//   - the guard in process, on a read-only connection kept open (no process, no key derived):
//     what typed statements cost before they moved to the worker.
#include "QueryBench.h"
#include "platform/QueryGuard.h"
#include "platform/TypedQuery.h"
#include "samplegen/SampleOptions.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::bench;

namespace {

const char* const kUsage = "usage: typed_query_bench [--work DIR] [--runs N]\n";

// The rows of the statement through the worker; every row read into the program.
std::int64_t throughWorker(const db::Database& db, const QString& sql)
{
    db::TypedQuery query;
    query.start(db, sql);
    if (!query.waitForAnswer(60'000) || query.ending() != db::TypedQuery::Ending::Rows)
        throw db::Error("the worker gave no rows: " + std::string(query.failure().what()));
    const auto rows = static_cast<std::int64_t>(query.rows().size());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the worker's process object
    return rows;
}

// The rows of the statement through the engine's shell, its output read whole.
std::int64_t throughShell(const QString& database, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlcipher"), {database});
    shell.write("PRAGMA key = '" + QByteArray(kKey) + "';\nPRAGMA cipher_page_size = 4096;\n" + sql.toUtf8() + ";\n");
    shell.closeWriteChannel();
    QByteArray out;
    while (shell.waitForReadyRead(60'000))
        out += shell.readAllStandardOutput();
    shell.waitForFinished();
    out += shell.readAllStandardOutput();
    if (shell.exitCode() != 0)
        throw db::Error("the shell failed on " + sql.toStdString());
    return out.count('\n');
}

// The rows of the statement through the guard in this process, as before the worker.
std::int64_t inProcess(db::Database& db, const QString& sql)
{
    db::GuardedReader reader(db.readOnlyTwin());
    db::Statement st = reader.select(sql);
    std::vector<std::vector<QVariant>> rows;
    while (reader.step(st)) {
        std::vector<QVariant> row;
        for (int i = 0; i < st.columnCount(); ++i)
            row.emplace_back(st.isNull(i) ? QVariant() : QVariant(st.getText(i)));
        rows.push_back(std::move(row));
    }
    return static_cast<std::int64_t>(rows.size());
}

QString firstText(db::Database& db, const char* sql)
{
    auto st = db.prepare(sql);
    return st.step() ? st.getText(0) : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    const std::optional<BenchArgs> args = parseBenchArgs(argc, argv, "/tmp/vantora-typed-query-bench", kUsage, &exitCode);
    if (!args)
        return exitCode;
    if (!qEnvironmentVariableIsSet("VANTORA_QUERY_WORKER"))
        qputenv("VANTORA_QUERY_WORKER", VANTORA_QUERY_WORKER_FILE);
    samplegen::SampleOptions o;
    o.clients = 400;
    o.lines = 20000;
    o.busyLines = 2000;
    if (!generateAndBuildOnce(args->work, o))
        return 1;
    const QString file = QString::fromStdString(branchDatabase(args->work).string());
    db::Database db = db::Database::openExisting(file, QString::fromLatin1(kKey));
    const QString client = firstText(db, "SELECT CLIENT FROM BR_BILLTRANS ORDER BY rowid LIMIT 1");
    const QString settlement = firstText(db, "SELECT SETTLNO FROM BR_BILLTRANS ORDER BY rowid LIMIT 1");
    const QString busy = firstText(db, "SELECT ACNO FROM TRANFAS GROUP BY ACNO, SEGCODE ORDER BY count(*) DESC LIMIT 1");
    struct Statement {
        const char* what;
        QString sql;
    };
    const Statement statements[] = {
        {"a bill's trades",
         QStringLiteral("select * from Br_BillTrans where client='%1' and settlno='%2'")
             .arg(client, settlement)},
        {"a segment's accounts", QStringLiteral("SELECT ACNO, NAM, CLB FROM ACMFAS WHERE SEGCODE = 'CM' ORDER BY ACNO")},
        {"a busy account's year", QStringLiteral("SELECT * FROM TRANFAS WHERE ACNO = '%1'").arg(busy)},
    };
    std::printf("\nmedian (min-max) of %d interleaved rounds, ms\n", args->runs);
    std::printf("\n| statement | rows | worker | shell | worker / shell | guard in process |\n"
                "|---|---:|---:|---:|---:|---:|\n");
    for (const Statement& s : statements) {
        std::int64_t rows[3] = {};
        const std::vector<Series> ms = interleavedMs(args->runs, {
            [&] { rows[0] = throughWorker(db, s.sql); },
            [&] { rows[1] = throughShell(file, s.sql); },
            [&] { rows[2] = inProcess(db, s.sql); },
        });
        if (rows[0] != rows[1] || rows[0] != rows[2] || rows[0] == 0) {
            std::fprintf(stderr, "%s: no rows, or rows that differ (%lld, %lld, %lld)\n", s.what, static_cast<long long>(rows[0]),
                         static_cast<long long>(rows[1]), static_cast<long long>(rows[2]));
            return 1;
        }
        std::printf("| %s | %lld | %s | %s | %s | %s |\n", s.what, static_cast<long long>(rows[0]),
                    spreadText(spreadOf(ms[0])).c_str(), spreadText(spreadOf(ms[1])).c_str(),
                    spreadText(spreadOf(ratios(ms[0], ms[1])), 2).c_str(), spreadText(spreadOf(ms[2])).c_str());
    }
    return 0;
}
