/*
 * Exercises runQuery, which turns a QueryRequest into a QueryOutcome for a QueryWindow kind:
 * either a result with headers, rows and per-column formats, or a message, together with a total,
 * valuation date or holding stamp where the window has one. Requests come from drillDownRequest
 * for a kDrillDowns entry and client, or from lookupHolding and holdingRequest, and runQuery
 * reaches the data through a ConnectionProvider over the test database. A refusal comes back as a
 * critical box titled "Error" plus the engine's result code. The refusal tests end by checking
 * that the data is untouched.
 */
#include "ClientDb.h"
#include "DrillDownNamed.h"
#include "ExpectedFile.h"
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/DrillDowns.h"
#include "clientinfo/HoldingLookup.h"
#include "clientinfo/QueryRun.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::clientinfo;

namespace {

// Each call adds one DN_MAIN_TSECU row with the same ISIN; the account decides which stock window
// lists it.
void stock(test::ClientDb& c, const char* client, const char* account, const char* symbol, double qty, double rate)
{
    c.insert("DN_MAIN_TSECU", {{"CLIENT", client}, {"CLIENTID", account}, {"ISIN_NO", "INE000A01010"},
                               {"SYMBOL", symbol}, {"SEC_TYPE", "EQ"}, {"QTY", qty}, {"RATE", rate}});
}

// Renders every cell with its column's CellFormat, and uses Default for any column beyond the
// formats list.
QStringList rowTexts(const QueryResult& r, std::size_t row)
{
    QStringList out;
    for (std::size_t i = 0; i < r.rows[row].size(); ++i)
        out << cellText(r.rows[row][i], i < r.formats.size() ? r.formats[i] : CellFormat::Default);
    return out;
}

} // namespace

// Only one read-only statement of the caller's, with its values bound, ever runs, whatever its first word.
TEST(QueryRun, GuardRefusesLoginAndAnythingButOneReadOnlyStatement)
{
    test::ClientDb c;
    c.insert("ISIN", {{"ISIN", "INE1"}, {"scrip", "ALPHA"}});
    const ConnectionProvider provider(c.db());
    const Message invalidLogin{"Invalid Login"};
    struct Case {
        const char* name;
        QueryRequest request;
        std::optional<Message> message; // critical "Error <number>" boxes are compared by title only
    };
    const Case cases[] = {
        {"login in the statement", {"select * from ISIN where scrip = 'x' -- Login", {}, {}, {}}, invalidLogin},
        {"login in a value", {"SELECT * FROM ISIN WHERE scrip = ?1", {"blogin"}, {}, {}}, invalidLogin},
        {"login in the total", {"SELECT 1", {}, {}, "SELECT 'LOGIN'"}, invalidLogin},
        // Refused: the engine's "not authorized" (23), or its "out of range" (25) for the values.
        {"not a select", {"DELETE FROM ISIN", {}, {}, {}}, Message{"", vbCritical, "Error 23"}},
        {"two statements", {"SELECT 1; DELETE FROM ISIN", {}, {}, {}}, Message{"", vbCritical, "Error 23"}},
        {"a write behind a select", {"SELECT 1; DROP TABLE ISIN;", {}, {}, {}}, Message{"", vbCritical, "Error 23"}},
        {"a write behind a WITH",
         {"WITH x AS (SELECT 1) DELETE FROM ISIN", {}, {}, {}},
         Message{"This statement does more than read the database: only a statement that reads it can be run here.",
                 vbCritical, "Error 23"}},
        {"too few values", {"SELECT * FROM ISIN WHERE ISIN = ?1", {}, {}, {}}, Message{"", vbCritical, "Error 25"}},
        // Failed in the engine: its own code.
        {"not valid SQL", {"SELECT FROM WHERE", {}, {}, {}}, Message{"", vbCritical, "Error 1"}},
        {"a table that is not there", {"SELECT * FROM NO_SUCH", {}, {}, {}}, Message{"", vbCritical, "Error 1"}},
        {"one select", {"SELECT ISIN, scrip FROM ISIN WHERE ISIN = ?1;", {"INE1"}, {}, {}}, std::nullopt},
        {"one select behind a WITH",
         {"WITH i AS (SELECT * FROM ISIN WHERE ISIN = ?1) SELECT ISIN, scrip FROM i", {"INE1"}, {}, {}},
         std::nullopt},
    };
    // Accepted cases must return the headers upper-cased from the selected names, so 'scrip' reads
    // SCRIP.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QueryOutcome out = runQuery(provider, QueryWindow::Position, k.request);
        if (!k.message) {
            EXPECT_FALSE(out.message);
            ASSERT_TRUE(out.result);
            EXPECT_EQ(out.result->headers, (QStringList{"ISIN", "SCRIP"}));
            continue;
        }
        ASSERT_TRUE(out.message);
        EXPECT_FALSE(out.result);
        EXPECT_EQ(out.message->style, k.message->style);
        EXPECT_EQ(out.message->title, k.message->title);
        // An empty expected text means only the style and title are compared, since the engine
        // writes that text.
        if (!k.message->text.isEmpty()) {
            EXPECT_EQ(out.message->text, k.message->text);
        }
    }
    // The count still returns a row and the table still exists, so neither the DELETE nor the DROP
    // ran.
    EXPECT_EQ(c.db().prepare("SELECT count(*) FROM ISIN").step(), true);
    EXPECT_TRUE(c.db().tableExists("ISIN"));
}

TEST(QueryRun, PositionsShowFourteenColumnsFormatted)
{
    test::ClientDb c;
    // GROSSEXPO is NULL, so the last cell of this row renders as an empty string.
    c.insert("DN_MAIN_POSITION", {{"CLIENT", "A100"}, {"SEG", "FO"}, {"INSTR", "OPTSTK"}, {"SYMBOL", "ZETA"},
                                  {"EXPdate", "2025-04-24"}, {"STRIK_PRIC", 1200.0}, {"OPTION_TYP", "CE"}, {"QTY", 150.0},
                                  {"AVGRATE", 2.675}, {"CLRATE", 3.0}, {"PROFIT", -48.75}, {"SPANRATE", 0.0},
                                  {"SPANMARGIN", 0.0}, {"MARGINEXPO", 0.0}, {"OPTIONMTM", 450.0}, {"GROSSEXPO", QVariant()}});
    c.insert("DN_MAIN_POSITION", {{"CLIENT", "A100"}, {"SEG", "FO"}, {"INSTR", "FUTIDX"}, {"SYMBOL", "INDX50"}});
    // The MC row is left out of the FO drill-down, which leaves two rows.
    c.insert("DN_MAIN_POSITION", {{"CLIENT", "A100"}, {"SEG", "MC"}, {"INSTR", "FUTCOM"}});
    const ConnectionProvider provider(c.db());
    const QueryOutcome out = runQuery(provider, QueryWindow::Position, drillDownRequest(test::drillDownNamed("cmdPosition"), "A100"));
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.result->headers.join('|'), "INSTR|SYMBOL|EXP_DATE|STRIK_PRIC|OPTION_TYP|QTY|AVG_RATE|CL_RATE|PROFIT_|"
                                            "SPAN_RATE|SPAN_MARGIN|MARGIN_EXPO|OPTION_MTM|GROSS_EXPO");
    ASSERT_EQ(out.result->rows.size(), 2u);
    // AVGRATE 2.675 shows as 2.68 and CLRATE as 3.00, while the strike and quantity show with no
    // decimals.
    EXPECT_EQ(rowTexts(*out.result, 1).join('|'), "OPTSTK|ZETA|24/04/2025|1200|CE|150|2.68|3.00|-48.75|0.00|0.00|0.00|450.00|");
    EXPECT_EQ(rowTexts(*out.result, 0)[0], "FUTIDX");
    EXPECT_FALSE(out.total);
    // The caption carries the client and the drill-down's segment tag.
    EXPECT_EQ(drillDownCaption(test::drillDownNamed("cmdFoComPosition"), "A100"), "Position File - A100 - NCDX");
}

TEST(QueryRun, ValueWindowsShowTheirTotalAndValuationDate)
{
    test::ClientDb c;
    c.insert("DN_ALLPARAM", {{"SECUVALDATE", "2025-03-28"}});
    // Only the NSE_NEW and NSE holdings belong to this window; the BSE row is left out.
    stock(c, "A100", "NSE_NEW", "BETA", 10, 245.5);
    stock(c, "A100", "NSE", "ALPHA", 3, 0.335);
    stock(c, "A100", "BSE", "GAMMA", 1, 1);
    const ConnectionProvider provider(c.db());

    QueryOutcome out = runQuery(provider, QueryWindow::StockValue, drillDownRequest(test::drillDownNamed("GlintButton8"), "A100"));
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.result->headers.join('|'), "ISIN_NO|SYMBOL|SEC_TYPE|QTY|RATE_|VALUE|SEG");
    ASSERT_EQ(out.result->rows.size(), 2u);
    // ALPHA's value is 3 × 0.335 = 1.005, kept unrounded, while its rate is shown to two places as
    // 0.34.
    EXPECT_EQ(rowTexts(*out.result, 0).join('|'), "INE000A01010|ALPHA|EQ|3|0.34|1.005|NSE");
    EXPECT_EQ(rowTexts(*out.result, 1).join('|'), "INE000A01010|BETA|EQ|10|245.50|2455|NSE_NEW");
    EXPECT_EQ(out.total, "2456.01"); // 2455 + 1.005, to two places
    EXPECT_EQ(out.valuationDate, "2025-03-28");
    EXPECT_EQ(drillDownCaption(test::drillDownNamed("GlintButton8"), "A100"), "Stock - NSE");

    // Nothing to show: the total reads 0.00, then the empty-result message.
    out = runQuery(provider, QueryWindow::StockValue, drillDownRequest(test::drillDownNamed("cmdBalFo"), "A100"));
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.total, "0.00");
    EXPECT_EQ(out.message, (Message{" Not any data selected for you for this Data", vbOKOnly, "No Data Found"}));

    // The security window keeps its caption.
    EXPECT_EQ(drillDownCaption(test::drillDownNamed("GlintButton1"), "A100"), "");
}

TEST(QueryRun, MissingValuationDateOrHoldingStampIsReportedBeforeTheGrid)
{
    test::ClientDb c;
    // No DN_ALLPARAM row is inserted, so the valuation date cannot be read.
    stock(c, "A100", "FONSE", "BETA", 1, 1);
    const ConnectionProvider provider(c.db());
    QueryOutcome out = runQuery(provider, QueryWindow::StockValue, drillDownRequest(test::drillDownNamed("cmdBalFo"), "A100"));
    EXPECT_FALSE(out.result);
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->style, vbCritical);
    EXPECT_EQ(out.message->title, "Error 101"); // the engine's "done": the read found no row
    EXPECT_TRUE(out.message->text.contains("DN_ALLPARAM"));

    // Holdings need a LASTHOLDINGTIME row for their stamp, and there is none yet.
    out = runQuery(provider, QueryWindow::Holding, holdingRequest("10000001"));
    EXPECT_FALSE(out.result);
    ASSERT_TRUE(out.message);
    EXPECT_TRUE(out.message->text.contains("LASTHOLDINGTIME"));

    // A default-constructed Database that was never opened gives the misuse error.
    db::Database closed;
    out = runQuery(ConnectionProvider(closed), QueryWindow::Position, drillDownRequest(kDrillDowns[0], "A100"));
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->title, "Error 21"); // the engine's "misuse": no connection
    EXPECT_TRUE(out.message->text.contains("not open"));
}

TEST(HoldingLookup, HouseParticipantOnlyAndAccountsWithHoldings)
{
    test::ClientDb c;
    // AC_TYPE 11 and 14 render as Beneficiary and Pledge. The first row stores blanks in MKTTYPE
    // and SETTLENO, and the second leaves them unset.
    c.insert("PR_HOLDPWA", {{"CLIENTID", "10000001"}, {"ISIN_NO", "INE1"}, {"AC_TYPE", "11"}, {"QTY", 5.0},
                            {"MKTTYPE", " "}, {"SETTLENO", " "}});
    c.insert("PR_HOLDPWA", {{"CLIENTID", "10000001"}, {"ISIN_NO", "INE2"}, {"AC_TYPE", "14"}, {"QTY", 2.0}});
    c.insert("ISIN", {{"ISIN", "INE1"}, {"scrip", "BETA"}, {"SEC_TYPE", "EQ"}});
    c.insert("ISIN", {{"ISIN", "INE2"}, {"scrip", "ALPHA"}, {"SEC_TYPE", "EQ"}});

    // An empty participant, a different one, and the lower-case form of the accepted one all get
    // this message, so the comparison is exact and case-sensitive.
    const Message foreign{"Holding Available For Only IN904217", vbInformation, "Holding Not Available"};
    EXPECT_EQ(lookupHolding(c.db(), "10000001", "IN300000").message, foreign);
    EXPECT_EQ(lookupHolding(c.db(), "10000001", "").message, foreign);
    EXPECT_EQ(lookupHolding(c.db(), "10000001", "in904217").message, foreign);
    // Without a time stamp the title has nothing after it.
    EXPECT_EQ(lookupHolding(c.db(), "9'9", "IN904217").message,
              (Message{"Holding Not Available In this Account", vbInformation, "Holding As On "}));
    c.insert("LASTHOLDINGTIME", {{"DATEFROM", "2025-03-28"}, {"TIME1", "18:05:00"}});
    EXPECT_EQ(lookupHolding(c.db(), "20000002", "IN904217").message,
              (Message{"Holding Not Available In this Account", vbInformation, "Holding As On 28/03/2025"}));

    // A match gives a request and a caption instead of a message.
    const HoldingLookup found = lookupHolding(c.db(), "10000001", "IN904217");
    EXPECT_FALSE(found.message);
    ASSERT_TRUE(found.request);
    EXPECT_EQ(found.caption, "Holding - 10000001");
    const QueryOutcome out = runQuery(ConnectionProvider(c.db()), QueryWindow::Holding, *found.request);
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.holdingStamp, "Holding as On Date->28/03/2025 Time->18:05:00");
    EXPECT_EQ(out.result->headers.join('|'), "ISIN|SCRIP|SEC_TYPE|QTY|AC_TYPE|MKTTYP|SETTLMENT");
    // INE2 comes before INE1. Cells left unset render empty, while the stored blanks in row 1 stay
    // as single spaces.
    EXPECT_EQ(rowTexts(*out.result, 0).join('|'), "INE2|ALPHA|EQ|2|Pledge||");
    EXPECT_EQ(rowTexts(*out.result, 1).join('|'), "INE1|BETA|EQ|5|Beneficiary| | ");
}

// The query windows run through the same guard as a typed statement: on a read-only connection
// of their own, plain functions only, within the bounds, for as long as they are let.
TEST(QueryRun, TheWindowsRunThroughTheTypedStatementsGuard)
{
    test::ClientDb c;
    // Five rows make the self-join below return 25 rows, which is above its bound of 10.
    for (int i = 0; i < 5; ++i)
        c.insert("ISIN", {{"ISIN", QStringLiteral("INE%1").arg(i)}, {"scrip", "ALPHA"}});
    const ConnectionProvider provider(c.db());
    const QString file = c.db().path();
    // The file's bytes are taken before any run, so that each case can show nothing was written to
    // disk.
    const QByteArray before = test::fileBytes(file);
    const char* const endless =
        "SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c)";
    struct Case {
        const char* name;
        QString statement;
        db::QueryBounds bounds;
        const char* title;
    };
    const Case cases[] = {
        {"a delete through the export function",
         QStringLiteral("SELECT sqlcipher_export(''' WHERE 0 UNION ALL SELECT ''DELETE FROM ISIN'' --')"), {}, "Error 23"},
        {"the r-tree page reader", QStringLiteral("SELECT length(rtreenode(1, x'0000ffff'))"), {}, "Error 23"},
        {"more rows than the bound", QStringLiteral("SELECT * FROM ISIN a, ISIN b"), {.rows = 10}, "Error 18"},
        {"stopped while it runs: the clerk's doing, a plain box", QLatin1String(endless), {}, "VANTORA"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int looks = 0;
        // The predicate answers true on its first two calls and false on the third; for the
        // endless statement, that third call is what ends the run, and the result is a plain
        // VANTORA box rather than an Error title.
        const QueryOutcome out = runQuery(provider, QueryWindow::Position, {k.statement, {}, {}, {}},
                                          [&looks] { return ++looks < 3; }, k.bounds);
        ASSERT_TRUE(out.message);
        EXPECT_FALSE(out.result);
        EXPECT_EQ(out.message->title, QLatin1String(k.title)) << out.message->text.toStdString();
        EXPECT_EQ(test::fileBytes(file), before);
    }
    // All five rows remain after every case.
    auto count = c.db().prepare("SELECT count(*) FROM ISIN");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt(0), 5);
}
