// The bill view's query mode without a window: the statement in the query worker, its guard and
// its numbered errors, the HTML table with every text escaped, the 20-character columns, and
// both files written whole or not at all.
#include "ExpectedFile.h"
#include "FileSizeLimit.h"
#include "QStringPrint.h"
#include "TypedExport.h"
#include "ViewsCase.h"
#include "reports/bill/BillKey.h"
#include "reports/export/QueryExport.h"
#include "reports/export/QueryExportWriter.h"
#include "reports/list/ReportList.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vantora;
using namespace vantora::reports;

namespace {

using db::wire::ExportForm;

struct ExportFixture : test::ViewsDb {
    // The statement's answer as the text export's lines.
    QStringList lines(const QString& sql)
    {
        Message failure;
        const std::optional<QStringList> l = test::typedLines(db, sql, &failure);
        EXPECT_TRUE(l) << failure.text.toStdString();
        return l.value_or(QStringList{});
    }
};

QString billQuery(const char* settlNo = "2025067")
{
    return tradeQueryText({QStringLiteral("C001"), QLatin1String(settlNo), QStringLiteral("N")}, QLatin1Char('N'));
}

// The texts of a line of 20-character columns, blanks at their ends aside.
QStringList columnsOf(const QString& line)
{
    QStringList texts;
    for (qsizetype at = 0; at + 21 <= line.size(); at += 21)
        texts << line.mid(at, 20).trimmed();
    return texts;
}

// The file the writer makes of these rows, as its lines, and the pieces it was sent in.
struct Written {
    QStringList lines;
    std::vector<qsizetype> pieces;
};
Written written(ExportForm form, const QStringList& heads, const std::vector<QStringList>& rows)
{
    Written w;
    QByteArray file;
    QueryExportWriter writer(form, [&](const QByteArray& piece) {
        w.pieces.push_back(piece.size());
        file += piece;
    });
    writer.setHeads(heads);
    for (const QStringList& row : rows)
        writer.addRow(row);
    writer.finish();
    EXPECT_TRUE(file.isEmpty() || file.endsWith("\r\n"));
    w.lines = fromCp1252(file).split(QStringLiteral("\r\n"));
    w.lines.removeLast();
    return w;
}

} // namespace

// The bill's query fields hold statements that run through the guard as they stand; a quote in
// a value is doubled, so the text stays one SELECT of that bill.
TEST(QueryExport, TheBillsTradeQueriesRunAsTheyStand)
{
    ExportFixture f;
    EXPECT_EQ(billQuery(), "select * from Br_BillTrans where client='C001' and settlno='2025067' and "
                           "settltype='N'    AND DELIVERY='N' ");
    EXPECT_EQ(tradeQueryText({"O'NEIL", "1", "N"}, QLatin1Char('Y')),
              "select * from Br_BillTrans where client='O''NEIL' and settlno='1' and settltype='N'    AND DELIVERY='Y' ");
    const QStringList trades = f.lines(billQuery());
    ASSERT_FALSE(trades.isEmpty());
    EXPECT_EQ(columnsOf(trades[0]).join('|'), "TRADE|TRDE_TIME|ORDER1|ORDE_TIME|SYMBOL|PQTY|SQTY|RATE|TBROK|TPRATE|TSRATE|"
                                              "ORDERME|FLAGQTY|SETTLNO|CLIENT|SETTLTYPE|DELIVERY|SEGCODE|BRAN_CODE");
    EXPECT_GE(trades.size(), 6);
    EXPECT_TRUE(f.lines(tradeQueryText({"O'NEIL", "1", "N"}, QLatin1Char('N'))).isEmpty());
}

// One statement that only reads runs, whatever its first word; anything else, and any failure,
// is a box titled "Error " and the engine's number, and the database is untouched.
TEST(QueryExport, OnlyOneReadOnlyStatementRunsAndFailuresCarryTheirNumber)
{
    ExportFixture f;
    struct Case {
        const char* name;
        const char* sql;
        const char* title;  // none: it runs
        const char* answer; // what it runs to: the first column of its first row
    };
    const Case cases[] = {
        {"a write", "DELETE FROM BR_BILLTRANS", "Error 23"},
        {"a write behind a select", "SELECT 1; DELETE FROM BR_BILLTRANS", "Error 23"},
        {"a pragma that writes", "PRAGMA user_version = 5", "Error 23"},
        {"a pragma that reads", "PRAGMA table_info(BR_BILLTRANS)", "Error 23"},
        {"a delete behind a WITH", "WITH x AS (SELECT 1) DELETE FROM BR_BILLTRANS", "Error 23"},
        {"an insert behind a WITH", "WITH x AS (SELECT * FROM BR_BILLTRANS) INSERT INTO BR_BILLTRANS SELECT * FROM x",
         "Error 23"},
        {"an update behind a WITH", "WITH x(v) AS (SELECT 0) UPDATE BR_BILLTRANS SET RATE = (SELECT v FROM x)",
         "Error 23"},
        {"the plan of a write", "EXPLAIN DELETE FROM BR_BILLTRANS", "Error 23"},
        {"a rebuild of the indexes", "REINDEX", "Error 23"},
        {"a rebuild of the file", "VACUUM", "Error 23"},
        {"a transaction", "BEGIN", "Error 23"},
        {"nothing but a comment", "-- the day's trades", "Error 23"},
        {"nothing", "", "Error 23"},
        {"a value to bind", "SELECT * FROM BR_BILLTRANS WHERE CLIENT = ?", "Error 25"},
        {"not valid SQL", "SELECT FROM WHERE", "Error 1"},
        {"a table that is not there", "SELECT * FROM NO_SUCH_TABLE", "Error 1"},
        {"the prompt left in the field", "Enter Query", "Error 1"},
        {"a WITH", "WITH c(x) AS (SELECT 1) SELECT x FROM c", nullptr, "1"},
        {"a recursive WITH",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) SELECT count(*) FROM n", nullptr,
         "1000"},
        {"a WITH over the trades",
         "with t as (select * from Br_BillTrans where settlno='2025067') select client from t where client='C001'",
         nullptr, "C001"},
        {"a comment before the SELECT", "/* the day's trades */ SELECT 'C001'", nullptr, "C001"},
        {"rows of values", "VALUES (7), (8)", nullptr, "7"},
        {"the plan of a read", "EXPLAIN QUERY PLAN SELECT * FROM BR_BILLTRANS", nullptr, "0"},
    };
    const auto countOf = [&f] {
        auto count = f.db.prepare("SELECT count(*) FROM BR_BILLTRANS");
        EXPECT_TRUE(count.step());
        return count.getInt(0);
    };
    const int64_t before = countOf();
    ASSERT_GT(before, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Message failure;
        const std::optional<QStringList> lines = test::typedLines(f.db, QLatin1String(k.sql), &failure);
        if (!k.title) {
            ASSERT_TRUE(lines) << failure.text.toStdString();
            ASSERT_GE(lines->size(), 2);
            EXPECT_EQ(columnsOf(lines->at(1)).value(0), QLatin1String(k.answer));
            continue;
        }
        EXPECT_FALSE(lines);
        EXPECT_EQ(failure.style, vbCritical);
        EXPECT_EQ(failure.title, QLatin1String(k.title)) << failure.text.toStdString();
        EXPECT_FALSE(failure.text.isEmpty());
    }
    EXPECT_EQ(countOf(), before);
}

// Values as text: whole numbers, decimals, texts as stored, Null as nothing; heads in upper case.
TEST(QueryExport, RowsReadEveryKindOfValue)
{
    ExportFixture f;
    const QStringList r = f.lines(QStringLiteral("select 7 as n, 1500.5 as Rate, ' x ' as t, null as nothing"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(columnsOf(r[0]), (QStringList{"N", "RATE", "T", "NOTHING"}));
    EXPECT_EQ(r[1], "7" + QString(20, ' ') + "1500.5" + QString(15, ' ') + " x " + QString(18, ' ') + QString(21, ' '));
}

// The HTML table line by line: every head and cell escaped, so no value can add markup, and a
// character the code page cannot hold kept as its number.
TEST(QueryExport, HtmlTableEscapesEveryText)
{
    const QStringList heads = {"<b>", "A&B"};
    const std::vector<QStringList> rows = {{"<script>alert('x')</script>", "\"Q\" & \u20B9 5"}, {"", "PLAIN"}};
    const QStringList expected = {
        "<table border=\"1\" width=\"100%\">",
        "  <tr>",
        "<td width=\"50%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">&lt;B&gt;</font></td>",
        "<td width=\"50%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">A&amp;B</font></td>",
        "  </tr>",
        "  <tr>",
        "<td width=\"50%\">   &lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;  </td>",
        "<td width=\"50%\">   &quot;Q&quot; &amp; &#8377; 5  </td>",
        "  </tr>",
        "  <tr>",
        "<td width=\"50%\">     </td>",
        "<td width=\"50%\">   PLAIN  </td>",
        "  </tr>",
        "  </table>",
    };
    EXPECT_EQ(written(ExportForm::Html, heads, rows).lines, expected);
    EXPECT_EQ(written(ExportForm::Html, heads, {}).lines, QStringList{expected.front()});
}

// Each text fixed to 20 characters (cut when longer) and followed by one blank; nothing at all
// without rows.
TEST(QueryExport, TextLayoutOfTwentyCharacterColumns)
{
    const QStringList heads = {"symbol", "A_HEAD_LONGER_THAN_TWENTY"};
    const std::vector<QStringList> rows = {{"INFY", "12345678901234567890XYZ"}, {"", "5"}};
    const QStringList lines = written(ExportForm::Text, heads, rows).lines;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "SYMBOL               A_HEAD_LONGER_THAN_T ");
    EXPECT_EQ(lines[1], "INFY                 12345678901234567890 ");
    EXPECT_EQ(lines[2], "                     5                    ");
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), 42);
    EXPECT_TRUE(written(ExportForm::Text, heads, {}).lines.isEmpty());
}

// However long a value is, the file goes out in pieces of about the writer's piece, and they
// make the same file as the value written in one go would.
TEST(QueryExport, ALongValueGoesOutInPieces)
{
    const QString value = QString(300'000, QLatin1Char('<')) + QString(300'000, QChar(0x20B9)) +
                          QString(300'000, QLatin1Char('a'));
    const Written w = written(ExportForm::Html, {"V"}, {{value}});
    ASSERT_EQ(w.lines.size(), 8);
    EXPECT_EQ(w.lines[5], "<td width=\"50%\">   " + QString(value).replace('<', "&lt;").replace(QChar(0x20B9), "&#8377;") +
                              "  </td>");
    ASSERT_GT(w.pieces.size(), 40u);
    for (const qsizetype piece : w.pieces)
        EXPECT_LE(piece, QueryExportWriter::kPiece + 16);
}

// A bill's trades exported both ways, compared whole with the files kept beside this test.
TEST(QueryExport, TheBillsTradesAsHtmlAndText)
{
    ExportFixture f;
    const QString html = f.home.path(QStringLiteral("OpenQuery1.html"));
    const Outcome shown = test::typedHtml(f.db, billQuery(), html);
    EXPECT_EQ(shown.messages, (std::vector<Message>{{" Check your File in " + QDir::toNativeSeparators(html)}}));
    EXPECT_EQ(test::compareWithExpected(html, test::testDataPath(QStringLiteral("reports/exports/OpenQuery1.html"))),
              QString());

    const QString text = f.home.path(QStringLiteral("TRADES.TXT"));
    const Outcome saved = test::typedText(f.db, billQuery(), text, QStringLiteral("TRADES.TXT"));
    EXPECT_TRUE(saved.accepted);
    EXPECT_TRUE(saved.messages.empty());
    EXPECT_EQ(test::compareWithExpected(text, test::testDataPath(QStringLiteral("reports/exports/TRADES.TXT"))),
              QString());
    EXPECT_EQ(readReportList(), QStringList{"TRADES.TXT"});
}

// An empty result: the HTML file holds only its opening line, the text file nothing, the list
// no entry, and the box says so.
TEST(QueryExport, AnEmptyResultWritesTheEmptyFileAndSaysSo)
{
    ExportFixture f;
    const QString html = f.home.path(QStringLiteral("OpenQuery1.html"));
    const QString none = billQuery("9999999");
    EXPECT_EQ(test::typedHtml(f.db, none, html).messages, std::vector<Message>{noDataForFilter()});
    EXPECT_EQ(test::fileBytes(html), QByteArray("<table border=\"1\" width=\"100%\">\r\n"));

    const QString text = f.home.path(QStringLiteral("EMPTY.TXT"));
    const Outcome saved = test::typedText(f.db, none, text, QStringLiteral("EMPTY.TXT"));
    EXPECT_FALSE(saved.accepted);
    EXPECT_EQ(saved.messages, std::vector<Message>{noDataForFilter()});
    EXPECT_TRUE(QFileInfo(text).isFile());
    EXPECT_EQ(QFileInfo(text).size(), 0);
    EXPECT_TRUE(readReportList().isEmpty());
    EXPECT_EQ(noDataForFilter(),
              (Message{" Not any data selected for you for this Filter", vbOKOnly, "No Data Found"}));
}

// A failing query writes nothing; a file that cannot be written leaves the old one whole and
// records nothing. Each says why, titled with the number of its failure.
TEST(QueryExport, FailuresLeaveTheOldFilesWhole)
{
    ExportFixture f;
    const QString html = f.home.path(QStringLiteral("OpenQuery1.html"));
    f.home.write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
    const Outcome failed = test::typedHtml(f.db, QStringLiteral("SELECT * FROM NO_SUCH_TABLE"), html);
    ASSERT_EQ(failed.messages.size(), 1u);
    EXPECT_EQ(failed.messages[0].title, "Error 1");
    EXPECT_TRUE(failed.messages[0].text.contains("NO_SUCH_TABLE"));
    EXPECT_EQ(test::fileBytes(html), QByteArray("earlier export\r\n"));

    // A folder that is not there.
    const QString lost = f.home.path(QStringLiteral("drives/C/NOFOLDER/Q.TXT"));
    Outcome saved = test::typedText(f.db, billQuery(), lost, QStringLiteral("C:\\NOFOLDER\\Q.TXT"));
    EXPECT_FALSE(saved.accepted);
    ASSERT_EQ(saved.messages.size(), 1u);
    EXPECT_EQ(saved.messages[0].title, "Error 2");
    EXPECT_EQ(saved.messages[0].style, vbCritical);
    EXPECT_TRUE(saved.messages[0].text.contains("Q.TXT"));

    // A folder in the file's place.
    const QString folder = f.home.path(QStringLiteral("Q.TXT"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    saved = test::typedText(f.db, billQuery(), folder, QStringLiteral("Q.TXT"));
    EXPECT_FALSE(saved.accepted);
    ASSERT_EQ(saved.messages.size(), 1u);
    EXPECT_TRUE(saved.messages[0].title.startsWith("Error ")) << saved.messages[0].title.toStdString();
    EXPECT_GT(saved.messages[0].title.mid(6).toInt(), 0);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());
    EXPECT_TRUE(readReportList().isEmpty());
    EXPECT_EQ(QDir(f.home.root()).entryList({"Q.TXT*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Q.TXT"}); // no working file left beside it
}

// On a full disk both exports leave the earlier file whole, record nothing and say the system's
// reason, titled with its number.
TEST(QueryExport, AFullDiskLeavesTheEarlierFilesWhole)
{
    ExportFixture f;
    const QString html = f.home.path(QStringLiteral("OpenQuery1.html"));
    const QString text = f.home.path(QStringLiteral("OpenQuery1.Txt"));
    f.home.write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
    f.home.write(QStringLiteral("OpenQuery1.Txt"), "earlier export\r\n");
    Outcome html1, text1;
    {
        test::FileSizeLimit full(64);
        html1 = test::typedHtml(f.db, billQuery(), html);
        text1 = test::typedText(f.db, billQuery(), text, QStringLiteral("OpenQuery1.Txt"));
    }
    for (const Outcome* out : {&html1, &text1}) {
        ASSERT_EQ(out->messages.size(), 1u);
        EXPECT_EQ(out->messages[0].title, QStringLiteral("Error %1").arg(EFBIG));
        EXPECT_TRUE(out->messages[0].text.contains(test::FileSizeLimit::reason())) << out->messages[0].text.toStdString();
    }
    EXPECT_FALSE(text1.accepted);
    EXPECT_EQ(test::fileBytes(html), QByteArray("earlier export\r\n"));
    EXPECT_EQ(test::fileBytes(text), QByteArray("earlier export\r\n"));
    EXPECT_TRUE(readReportList().isEmpty());
}

// Control characters that an HTML page can hold neither as they are nor as their numbers (NUL,
// BEL, ESC, DEL, the C1 range) are left out of every cell and head; tab and line breaks stay.
TEST(QueryExport, HtmlCellsLeaveOutStrayControlCharacters)
{
    struct Case {
        const char* name;
        QString value;
        const char* cell;
    };
    const Case cases[] = {
        {"nul", QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "AB"},
        {"bell", QStringLiteral("A\aB"), "AB"},
        {"escape", QStringLiteral("\x1b[31MRED"), "[31MRED"},
        {"delete", QStringLiteral("A\x7f"), "A"},
        {"c1", QStringLiteral("A") + QChar(0x85) + QChar(0x9B) + QStringLiteral("B"), "AB"},
        {"tab", QStringLiteral("A\tB"), "A\tB"},
        {"markup beside them", QStringLiteral("\a<B>\x1b"), "&lt;B&gt;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QStringList lines = written(ExportForm::Html, {k.value}, {{k.value}}).lines;
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[2], QStringLiteral("<td width=\"50%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">") +
                                QLatin1String(k.cell) + QStringLiteral("</font></td>"));
        EXPECT_EQ(lines[5], QStringLiteral("<td width=\"50%\">   ") + QLatin1String(k.cell) + QStringLiteral("  </td>"));
    }
}

// Both exports hold client trades: the owner's alone, also where an earlier file was not.
TEST(QueryExport, ExportsAreTheOwnersAlone)
{
    ExportFixture f;
    const QString html = f.home.path(QStringLiteral("OpenQuery1.html"));
    const QString text = f.home.path(QStringLiteral("OpenQuery1.Txt"));
    f.home.write(QStringLiteral("OpenQuery1.Txt"), "earlier export\r\n");
    ASSERT_TRUE(QFile::setPermissions(text, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    EXPECT_EQ(test::typedHtml(f.db, billQuery(), html).messages.size(), 1u);
    EXPECT_TRUE(test::typedText(f.db, billQuery(), text, QStringLiteral("OpenQuery1.Txt")).accepted);
    for (const QString& file : {html, text}) {
        SCOPED_TRACE(file.toStdString());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}
