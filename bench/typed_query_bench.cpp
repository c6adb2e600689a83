// A typed statement's HTML export, two ways, in interleaved rounds (median and spread of --runs
// rounds), on a generated branch (400 clients, 20,000 transaction lines) built once into --work:
//   - the bill's query mode: the query worker started, the key handed over and derived, the
//     statement run under the guard and laid out as the HTML table in the worker, each piece
//     written to the file as it arrives, the file synced and put in place;
//   - the engine's own shell (sqlcipher) on the same file and statement, which also starts a
//     process and derives the key, writing its HTML table (.mode html with the heads) to a file:
//     what the export is measured against.
// The largest statement is 73,500 rows of a number and 400 letters, about the most the bounds
// let a typed statement read.
#include "QueryBench.h"
#include "platform/Files.h"
#include "reports/export/QueryExport.h"
#include "samplegen/SampleOptions.h"

#include <QCoreApplication>
#include <QFileInfo>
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

// The bill's HTML export of the statement to `file`: its size.
qint64 throughExport(const db::Database& db, const QString& sql, const QString& file)
{
    reports::HtmlExport html(file);
    if (const std::optional<Message> failed = html.start(db, sql))
        throw db::Error("the export could not start: " + failed->text.toStdString());
    html.query().waitForAnswer(120'000);
    const Outcome out = html.finish();
    if (html.query().ending() != db::TypedQuery::Ending::Done || out.messages.empty() ||
        !out.messages[0].text.startsWith(QLatin1String(" Check your File")))
        throw db::Error("the export gave no file: " + (out.messages.empty() ? std::string() : out.messages[0].text.toStdString()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the worker's process object
    return QFileInfo(file).size();
}

// The engine's shell writing the statement's HTML table to `file`: its size.
qint64 throughShell(const QString& database, const QString& sql, const QString& file)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlcipher"), {database});
    shell.write("PRAGMA key = '" + QByteArray(kKey) + "';\nPRAGMA cipher_page_size = 4096;\n.headers on\n.mode html\n"
                ".output " + file.toUtf8() + "\n" + sql.toUtf8() + ";\n");
    shell.closeWriteChannel();
    shell.waitForFinished(120'000);
    if (shell.exitCode() != 0)
        throw db::Error("the shell failed on " + sql.toStdString());
    return QFileInfo(file).size();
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
    const QString ours = QString::fromStdString((args->work / "OpenQuery1.html").string());
    const QString shells = QString::fromStdString((args->work / "shell.html").string());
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
         QStringLiteral("select * from Br_BillTrans where client='%1' and settlno='%2'").arg(client, settlement)},
        {"a segment's accounts", QStringLiteral("SELECT ACNO, NAM, CLB FROM ACMFAS WHERE SEGCODE = 'CM' ORDER BY ACNO")},
        {"a busy account's year", QStringLiteral("SELECT * FROM TRANFAS WHERE ACNO = '%1'").arg(busy)},
        {"73,500 rows of 400 letters",
         QStringLiteral("SELECT a.rowid, replace(hex(zeroblob(200)),'0','a') FROM TRANFAS a, ACMFAS b LIMIT 73500")},
    };
    std::printf("\nmedian (min-max) of %d interleaved rounds, ms; file sizes in bytes\n", args->runs);
    std::printf("\n| statement | export | shell | export / shell | export's file | shell's file |\n"
                "|---|---:|---:|---:|---:|---:|\n");
    for (const Statement& s : statements) {
        qint64 sizes[2] = {};
        const std::vector<Series> ms = interleavedMs(args->runs, {
            [&] { sizes[0] = throughExport(db, s.sql, ours); },
            [&] { sizes[1] = throughShell(file, s.sql, shells); },
        });
        std::printf("| %s | %s | %s | %s | %lld | %lld |\n", s.what, spreadText(spreadOf(ms[0])).c_str(),
                    spreadText(spreadOf(ms[1])).c_str(), spreadText(spreadOf(ratios(ms[0], ms[1])), 2).c_str(),
                    static_cast<long long>(sizes[0]), static_cast<long long>(sizes[1]));
    }
    return 0;
}
