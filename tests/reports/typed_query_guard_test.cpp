// Typed statements that tried to change, destroy, crash or exhaust the branch: each is refused
// or stopped with a box, the database file keeps every byte and no export is written.
#include "ExpectedFile.h"
#include "QStringPrint.h"
#include "ProcessState.h"
#include "TypedExport.h"
#include "ViewsCase.h"
#include "reports/export/QueryExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

namespace {

// Statements smuggled into the engine's export function: the function builds statements from
// its argument and runs each row of them on its own connection, so a quote in the argument
// chooses them.
QString throughExport(std::initializer_list<QString> statements)
{
    QStringList quoted;
    for (QString sql : statements)
        quoted << QStringLiteral("''") + sql.replace(QLatin1String("'"), QLatin1String("''''")) + QStringLiteral("''");
    return QStringLiteral("SELECT sqlcipher_export(''' WHERE 0 UNION ALL SELECT %1 --')")
        .arg(quoted.join(QLatin1String(" UNION ALL SELECT ")));
}

// The database file and the journal beside it, as they are on the disk.
QByteArray databaseBytes(const test::ViewsDb& f)
{
    const QString file = f.home.data() + QStringLiteral("/VANT012.mdb");
    return test::fileBytes(file) + "|" + (QFileInfo::exists(file + "-journal") ? test::fileBytes(file + "-journal") : "");
}

struct Hostile {
    const char* name;
    QString sql;
    int code; // the box's "Error <code>"
};

// Small bounds, so that the statements that read without end reach them at once.
const db::QueryBounds kSmall{.rows = 40, .bytes = 64 * 1024, .engineMemory = 8 * 1024 * 1024};

} // namespace

// Writes, through the export function and directly, and the helpers that crash or freeze the
// engine: refused before they run (23), or stopped at a bound (18). The HTML export writes
// nothing and the earlier file stays; the database keeps every byte.
TEST(TypedQueryGuard, HostileStatementsLeaveTheDatabaseAndTheExportAsTheyWere)
{
    test::ViewsDb f;
    const QString outside = QDir::cleanPath(f.home.root() + QStringLiteral("/../attached-outside.db"));
    QFile::remove(outside);
    const Hostile cases[] = {
        {"the ledger of one account, as typed",
         QStringLiteral("SELECT sqlcipher_export(''' WHERE 0 UNION ALL SELECT ''DELETE FROM TRANFAS WHERE "
                        "acno=''''K1003'''''' --')"),
         23},
        {"the ledger of an account there is", throughExport({QStringLiteral("DELETE FROM TRANFAS WHERE acno='C001'")}), 23},
        {"every account", throughExport({QStringLiteral("DELETE FROM ACMFAS")}), 23},
        {"the ledger table", throughExport({QStringLiteral("DROP TABLE TRANFAS")}), 23},
        {"the amounts to 0", throughExport({QStringLiteral("UPDATE TRANFAS SET val = 0")}), 23},
        {"a new key", throughExport({QStringLiteral("PRAGMA rekey = 'other'")}), 23},
        {"a file outside the home",
         throughExport({QStringLiteral("ATTACH '%1' AS outside").arg(outside), QStringLiteral("CREATE TABLE outside.t(a)")}),
         23},
        {"the export function itself", QStringLiteral("SELECT sqlcipher_export('main')"), 23},
        {"delete", QStringLiteral("DELETE FROM TRANFAS"), 23},
        {"drop", QStringLiteral("DROP TABLE TRANFAS"), 23},
        {"update", QStringLiteral("UPDATE TRANFAS SET val = 0"), 23},
        {"attach", QStringLiteral("ATTACH '%1' AS outside").arg(outside), 23},
        {"rekey", QStringLiteral("PRAGMA rekey = 'other'"), 23},
        {"a write behind a select", QStringLiteral("SELECT 1; DELETE FROM TRANFAS"), 23},
        {"a delete behind a WITH", QStringLiteral("WITH x AS (SELECT 1) DELETE FROM TRANFAS"), 23},
        {"an insert behind a WITH",
         QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 5) INSERT INTO TRANFAS "
                        "(acno) SELECT 'K' || x FROM c"),
         23},
        {"the r-tree page reader that crashes", QStringLiteral("SELECT length(rtreenode(1, x'0000ffff'))"), 23},
        {"the r-tree page reader that freezes", QStringLiteral("SELECT rtreenode(100000, x'0000ffff')"), 23},
        {"the r-tree depth", QStringLiteral("SELECT rtreedepth(x'0000ffff')"), 23},
        {"the full-text tokenizer", QStringLiteral("SELECT fts3_tokenizer('simple')"), 23},
        {"extension loading", QStringLiteral("SELECT load_extension('/tmp/x.so')"), 23},
        {"a forgotten WHERE", QStringLiteral("SELECT * FROM TRANFAS a, TRANFAS b"), 18},
        {"an endless recursive WITH",
         QStringLiteral("SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c)"),
         18},
        {"a value too long to hold", QStringLiteral("SELECT randomblob(300000000)"), 18},
        {"values that add up too much", QStringLiteral("SELECT x, randomblob(4000) FROM (WITH RECURSIVE c(x) AS "
                                                       "(SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 30) SELECT x FROM c)"),
         18},
        {"grouping without end",
         QStringLiteral("SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c) "
                        "GROUP BY x LIMIT 1"),
         18},
    };
    const QString html = f.home.path(QStringLiteral("OpenQuery1.html"));
    f.home.write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
    const QByteArray before = databaseBytes(f);
    ASSERT_FALSE(before.isEmpty());
    for (const Hostile& k : cases) {
        SCOPED_TRACE(k.name);
        const Outcome out = test::typedHtml(f.db, k.sql, html, kSmall);
        ASSERT_EQ(out.messages.size(), 1u);
        EXPECT_EQ(out.messages[0].style, vbCritical);
        EXPECT_EQ(out.messages[0].title, QStringLiteral("Error %1").arg(k.code)) << out.messages[0].text.toStdString();
        if (k.code == 18) {
            EXPECT_TRUE(out.messages[0].text.startsWith(QLatin1String("The query was stopped: ")))
                << out.messages[0].text.toStdString();
        }
        EXPECT_EQ(test::fileBytes(html), QByteArray("earlier export\r\n"));
        EXPECT_EQ(databaseBytes(f), before);
        EXPECT_FALSE(QFileInfo::exists(outside));
    }
    // The shared connection still reads the branch as it was.
    auto lines = f.db.prepare("SELECT count(*) FROM TRANFAS WHERE acno = 'C001'");
    ASSERT_TRUE(lines.step());
    EXPECT_GT(lines.getInt(0), 0);
}

// Each bound says what was reached: a single value (or a row the engine keeps whole) too long
// for the engine to make says so by the longest value, apart from values that add up past the
// bound on what is read. A statement within the bounds reads as before.
TEST(TypedQueryGuard, EachBoundSaysWhatWasReached)
{
    test::ViewsDb f;
    const char* const endless =
        "SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c)";
    struct Case {
        const char* sql;
        const char* says;
    };
    const Case cases[] = {
        {endless, "The query was stopped: it reads more than 40 rows, the most a query may take here. "
                  "Narrow it down (a WHERE, a LIMIT) and run it again."},
        {"SELECT randomblob(300000000)", "The query was stopped: one value or row in it would be longer than 1 MB, "
                                         "the longest the program allows."},
        {"SELECT count(*) FROM ACMFAS WHERE printf('%.*c', 40000000, 'x') IS NOT NULL",
         "The query was stopped: one value or row in it would be longer than 1 MB, the longest the program allows."},
        {"SELECT x FROM (WITH RECURSIVE c(x, a, b) AS (SELECT 1, randomblob(600000), randomblob(600000) UNION ALL "
         "SELECT x + 1, a, b FROM c WHERE x < 2) SELECT x FROM c)",
         "The query was stopped: one value or row in it would be longer than 1 MB, the longest the program allows."},
        {"SELECT randomblob(600000) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 2) "
         "SELECT x FROM c)",
         "The query was stopped: it reads more than 1 MB, the most a query may take here. Narrow it down (a WHERE, a "
         "LIMIT) and run it again."},
        {"SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c) GROUP BY x",
         "The query was stopped: it needs more than 8 MB of memory, the most a query may take here. "
         "Narrow it down (a WHERE, a LIMIT) and run it again."},
    };
    const db::QueryBounds bounds{.rows = 40, .bytes = 1024 * 1024, .engineMemory = 8 * 1024 * 1024};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        Message failure;
        EXPECT_FALSE(test::typedLines(f.db, QLatin1String(k.sql), &failure, bounds));
        EXPECT_EQ(failure.text, QLatin1String(k.says));
    }
    Message failure;
    const std::optional<QStringList> forty = test::typedLines(
        f.db, QStringLiteral("SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 40) "
                             "SELECT x FROM c)"),
        &failure, bounds);
    ASSERT_TRUE(forty) << failure.text.toStdString();
    EXPECT_EQ(forty->size(), 41); // the head line and 40 rows
    // The plain functions a clerk uses are there.
    const std::optional<QStringList> plain = test::typedLines(
        f.db,
        QStringLiteral("SELECT upper(acno), count(*), sum(val), round(avg(val), 2), max(date1), strftime('%Y', "
                       "min(date1)), coalesce(null, 'x'), substr(desc1, 1, 4) FROM TRANFAS WHERE desc1 LIKE '%BILL%' "
                       "GROUP BY acno ORDER BY acno"),
        &failure);
    ASSERT_TRUE(plain) << failure.text.toStdString();
    EXPECT_FALSE(plain->isEmpty());
}

// Stop ends a worker busy inside the engine, which hands back no row, with a kill: a plain box
// says so, nothing is written, and the next statement runs again.
TEST(TypedQueryGuard, AStopWhileTheEngineWorksEndsTheStatement)
{
    test::ViewsDb f;
    test::useQueryWorker();
    f.home.write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
    const QString path = f.home.path(QStringLiteral("OpenQuery1.html"));
    HtmlExport html(path);
    ASSERT_FALSE(html.start(f.db, QStringLiteral("SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                                 "SELECT x + 1 FROM c) SELECT x FROM c)")));
    EXPECT_FALSE(html.query().waitForAnswer(300));
    const int64_t worker = html.query().workerId();
    ASSERT_GT(worker, 0);
    html.query().stop();
    EXPECT_EQ(html.query().ending(), db::TypedQuery::Ending::Stopped);
    const std::vector<Message> stopped = {{QStringLiteral("The query was stopped."), vbOKOnly, QStringLiteral("VANTORA")}};
    EXPECT_EQ(html.finish().messages, stopped);
    EXPECT_EQ(test::fileBytes(path), QByteArray("earlier export\r\n"));
    EXPECT_TRUE(test::processEnds(worker, 1000));

    Message failure;
    EXPECT_TRUE(test::typedLines(f.db, QStringLiteral("SELECT 1"), &failure)) << failure.text.toStdString();
}

// The worker's engine takes a typed statement within its limits for statements from outside:
// one just past a limit is refused with the engine's words and number, one at it runs.
TEST(TypedQueryGuard, TheEnginesLimitsForStatementsFromOutside)
{
    test::ViewsDb f;
    const auto repeated = [](const QString& piece, int times, const QString& between) {
        return QStringList(times, piece).join(between);
    };
    struct Case {
        const char* name;
        QString within;
        QString past;
        const char* says;
        int code;
        const char* withinTitle = nullptr; // the box of the statement within the limit; none: it runs
    };
    const Case cases[] = {
        {"statement length", "SELECT 1 --" + QString(100'000 - 12, 'x'), "SELECT 1 --" + QString(100'000, 'x'),
         "statement too long", 18},
        {"columns", "SELECT " + repeated("1", 500, ","), "SELECT " + repeated("1", 501, ","),
         "too many columns in result set", 1},
        {"expression depth", "SELECT " + repeated("1", 99, "+"), "SELECT " + repeated("1", 101, "+"),
         "Expression tree is too large (maximum depth 100)", 1},
        {"compound selects", repeated("SELECT 1", 20, " UNION ALL "), repeated("SELECT 1", 21, " UNION ALL "),
         "too many terms in compound SELECT", 1},
        {"function arguments", "SELECT char(" + repeated("65", 32, ",") + ")", "SELECT char(" + repeated("65", 33, ",") + ")",
         "too many arguments on function char", 1},
        {"LIKE pattern", "SELECT 'a' LIKE '" + QString(100, '%') + "'", "SELECT 'a' LIKE '" + QString(101, '%') + "'",
         "LIKE or GLOB pattern too complex", 1},
        // At the limit a numbered value still wants its value: the guard's own refusal.
        {"numbered values", "SELECT ?10 IS NULL", "SELECT ?11 IS NULL", "variable number must be between ?1 and ?10", 1,
         "Error 25"},
    };
    const QByteArray before = databaseBytes(f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Message failure;
        EXPECT_FALSE(test::typedLines(f.db, k.past, &failure));
        EXPECT_EQ(failure.title, QStringLiteral("Error %1").arg(k.code));
        EXPECT_TRUE(failure.text.contains(QLatin1String(k.says))) << failure.text.toStdString();
        const std::optional<QStringList> within = test::typedLines(f.db, k.within, &failure);
        if (k.withinTitle)
            EXPECT_EQ(failure.title, QLatin1String(k.withinTitle));
        else
            EXPECT_TRUE(within) << failure.text.toStdString();
    }
    EXPECT_EQ(databaseBytes(f), before);
}

// printf whose text cannot be made, past the longest value or past the worker's memory, ends in
// a box with 18 and writes nothing, where the engine's own answered Null (a count of none, an
// empty cell) or the text before the conversion; within the bounds it answers as before. Past
// the longest value, the box says so.
TEST(TypedQueryGuard, PrintfThatCannotMakeItsTextFails)
{
    test::ViewsDb f;
    // Values as long as the engine's own limit: the worker's memory gives out first.
    const db::QueryBounds wide{.bytes = 1'000'000'000};
    // The engine's printf gives the same Null when memory gave out: the box cannot tell it apart.
    const QString tooLong = QStringLiteral("The query was stopped: one value or row in it would be longer than 32 MB, "
                                           "the longest the program allows.");
    struct Case {
        const char* sql;
        db::QueryBounds bounds;
        QString says; // none: not compared
    };
    const Case cases[] = {
        {"SELECT count(*) FROM ACMFAS WHERE length(printf('%.*f', 2000000000 + 0*rowid, 1.0)) >= 0", {}, tooLong},
        {"SELECT length(printf('%.*f', 2147483000, 1.0))", {}, tooLong},
        {"SELECT length(printf('%.*f', -2000000000, 1.0))", {}, tooLong},
        {"SELECT printf('abc%.*f', 2147483000, 1.0)", {}, tooLong},
        {"SELECT length(printf('%.*c', 40000000, 'x'))", {}, tooLong},
        {"SELECT count(*) FROM ACMFAS WHERE printf('%.*c', 40000000, 'x') IS NOT NULL", {}, tooLong},
        {"SELECT printf('abc%.*f', 900000000, 1.0)", wide, {}},
    };
    const QString html = f.home.path(QStringLiteral("OpenQuery1.html"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        f.home.write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
        const Outcome out = test::typedHtml(f.db, QLatin1String(k.sql), html, k.bounds);
        ASSERT_EQ(out.messages.size(), 1u);
        EXPECT_EQ(out.messages[0].style, vbCritical);
        EXPECT_EQ(out.messages[0].title, QStringLiteral("Error 18")) << out.messages[0].text.toStdString();
        if (!k.says.isEmpty()) {
            EXPECT_EQ(out.messages[0].text, k.says);
        }
        EXPECT_EQ(test::fileBytes(html), QByteArray("earlier export\r\n"));
    }
    Message failure;
    const std::optional<QStringList> within = test::typedLines(
        f.db,
        QStringLiteral("SELECT printf('%.*f|%-4s|%q', 3, 1.0, 'ab', 'it''s') AS a, length(printf('%.*f', 1000000, 1.0)) "
                       "AS b"),
        &failure);
    ASSERT_TRUE(within) << failure.text.toStdString();
    ASSERT_EQ(within->size(), 2);
    EXPECT_EQ(within->at(1), QStringLiteral("1.000|ab  |it''s     1000002              "));
}

// The key reaches the worker whatever its length the settings file can hold: a statement on a
// database with a key of 5,000 letters answers as on any other.
TEST(TypedQueryGuard, AKeyOfAnyLengthReachesTheWorker)
{
    QTemporaryDir dir;
    for (const qsizetype length : {1, 4096, 5000, 200'000}) {
        SCOPED_TRACE(length);
        const QString file = dir.filePath(QStringLiteral("K%1.mdb").arg(length));
        db::Database db = db::Database::openOrCreate(file, QString(length, QLatin1Char('k')));
        db.exec("CREATE TABLE T (A TEXT)");
        db.exec("INSERT INTO T VALUES ('there')");
        Message failure;
        const std::optional<QStringList> lines = test::typedLines(db, QStringLiteral("SELECT A FROM T"), &failure);
        ASSERT_TRUE(lines) << failure.text.toStdString();
        EXPECT_EQ(lines->value(1).trimmed(), QStringLiteral("there"));
    }
}
