/*
 * Exercises the brokerage panel: hideEmptyBrokerage on hand-set texts, readBrokerage on single
 * rows, loadBrokerage over sets of segments, and showBrokerage switching one panel between
 * segments. The helpers segment and box turn a segment code or a box name into its index in
 * kBrokerageSegments or kBrokerageBoxes, or -1 when it is absent. rates builds a BROKERAGE row for
 * A100 column by column.
 */
#include "ClientDb.h"
#include "clientinfo/Brokerage.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::clientinfo;
using test::kBranchCode;

namespace {

int segment(const char* code)
{
    for (int i = 0; i < kBrokerageSegmentCount; ++i) {
        if (QLatin1String(kBrokerageSegments[static_cast<std::size_t>(i)].code) == QLatin1String(code))
            return i;
    }
    return -1;
}

int box(const char* name)
{
    for (int i = 0; i < kBoxCount; ++i) {
        if (QLatin1String(kBrokerageBoxes[static_cast<std::size_t>(i)].box) == QLatin1String(name))
            return i;
    }
    return -1;
}

// A BROKERAGE row with every rate set to `rate` unless named in `more`.
void rates(test::ClientDb& c, const char* seg, QVariant rate,
           std::initializer_list<std::pair<const char*, QVariant>> more = {})
{
    // The row starts with only branch, client and segment. Each rate column then gets its own
    // UPDATE, matched by segment alone.
    c.insert("BROKERAGE", {{"BRAN_CODE", 12.0}, {"CLIENT", "A100"}, {"SEGCODE", seg}});
    for (const BrokerageBox& b : kBrokerageBoxes) {
        QVariant v = rate;
        // The two flag columns take 'Y' rather than the rate, or Null when the rate is Null. An
        // entry in `more` overrides either.
        if (QLatin1String(b.column) == QLatin1String("ROUND_FLAG") || QLatin1String(b.column) == QLatin1String("TCHARG"))
            v = rate.isValid() ? QVariant("Y") : QVariant();
        for (const auto& [column, value] : more) {
            if (QLatin1String(column) == QLatin1String(b.column))
                v = value;
        }
        auto st = c.db().prepare(std::string("UPDATE BROKERAGE SET ") + b.column + " = ?1 WHERE SEGCODE = ?2");
        // Only a Double binds as a number. Any other valid value, such as the flags' 'Y' or ' ',
        // binds as text.
        if (!v.isValid())
            st.bindNull(1);
        else if (v.typeId() == QMetaType::Double)
            st.bind(1, v.toDouble());
        else
            st.bind(1, v.toString());
        st.bind(2, seg).run();
    }
}

} // namespace

// Each box's hiding rule, on the texts a panel can leave in it.
TEST(Brokerage, HideRulesByBox)
{
    struct Case {
        const char* box;
        const char* text;
        bool hidden;
    };
    // The rules compare text, not numbers. txtNTurnOver hides on '0' but not on '0.00', and
    // txtNRoundBy hides on both. txtNRoundFlag hides on one space but not on empty, and txtNfpperO
    // hides on empty but not on '0'.
    const Case cases[] = {
        {"txtNRoundFlag", " ", true},    {"txtNRoundFlag", "", false},   {"txtNRoundFlag", "Y", false},
        {"txtNRoundBy", "0", true},      {"txtNRoundBy", "0.00", true},  {"txtNRoundBy", "0.05", false},
        {"txtNTurnOverChg", " ", true},  {"txtNTurnOverChg", "0", false},
        {"txtNTurnOver", "0", true},     {"txtNTurnOver", "0.00", false}, {"txtNTurnOver", "0.01", false},
        {"txtNDeliChg", "0", true},      {"txtNMinBrok", "12", false},    {"txtNffsqrate", "0", true},
        {"txtNfpperO", "", true},        {"txtNfpperO", "0", false},      {"txtNfsperO", "0", false},
        {"txtNfsqperO", "0", true},      {"txtNfsqperO", "", true},       {"txtNfsqperO", "0.00", false},
        {"txtNffsqrateO", "0", true},    {"txtNffsqrateO", "0.5", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " '" + k.text + "'");
        BrokeragePanel p;
        // Every other box holds '1', which no rule hides, so only the box under test may turn
        // invisible.
        p.text.fill("1");
        p.text[static_cast<std::size_t>(box(k.box))] = k.text;
        hideEmptyBrokerage(p);
        for (int i = 0; i < kBoxCount; ++i)
            EXPECT_EQ(p.visible[static_cast<std::size_t>(i)], i == box(k.box) ? !k.hidden : true) << i;
    }
}

TEST(Brokerage, RowValuesInTheirDefaultTextNullsAsTheImportStoresThem)
{
    test::ClientDb c;
    rates(c, "FO", 0.05, {{"MIN_BROK", 12.0}, {"TURN_PER", 0.0}, {"TCHARG", " "}});
    rates(c, "CM", QVariant()); // every column Null
    const auto fo = readBrokerage(c.db(), kBranchCode, "A100", "FO");
    ASSERT_TRUE(fo);
    // A Double shows in its default text: 12.0 reads as '12' and 0.0 as '0'. The TCHARG flag keeps
    // the ' ' it was given.
    EXPECT_EQ((*fo)[box("txtNRoundFlag")], "Y");
    EXPECT_EQ((*fo)[box("txtNRoundBy")], "0.05");
    EXPECT_EQ((*fo)[box("txtNMinBrok")], "12");
    EXPECT_EQ((*fo)[box("txtNTurnOver")], "0");
    EXPECT_EQ((*fo)[box("txtNTurnOverChg")], " ");
    const auto cm = readBrokerage(c.db(), kBranchCode, "A100", "CM");
    ASSERT_TRUE(cm);
    // With every column Null, the round flag reads as one space, yet TCHARG's box reads '0', like
    // the number boxes.
    EXPECT_EQ((*cm)[box("txtNRoundFlag")], " "); // as the import stores an empty flag
    EXPECT_EQ((*cm)[box("txtNRoundBy")], "0");
    EXPECT_EQ((*cm)[box("txtNTurnOverChg")], "0");
    EXPECT_EQ((*cm)[box("txtNfpperO")], "0");
    // A segment without a row gives no result, and so does an account number with an apostrophe.
    EXPECT_FALSE(readBrokerage(c.db(), kBranchCode, "A100", "BM"));
    EXPECT_FALSE(readBrokerage(c.db(), kBranchCode, "A'100", "FO"));
}

TEST(Brokerage, LoadShowsTheLastSegmentWithARowAndDisablesTheOthers)
{
    struct Case {
        const char* name;
        std::vector<const char*> segments;
        const char* title;
        bool optionsShown;
        const char* futuresCaption;
    };
    // With all six segments, CM's panel shows. Without CM, MCX wins over FO and BM, and with BM
    // and BF, BF's panel shows. Only the MCX and no-row cases show the options frame, and only MCX
    // sets the futures caption.
    const Case cases[] = {
        {"all six", {"CM", "BM", "FO", "BF", "FOC", "MCX"}, "NSE BROKERAGE", false, ""},
        {"no NSE row", {"BM", "FO", "MCX"}, "MCX BROKERAGE", true, "FUTURES"},
        {"BSE F&O last", {"BM", "BF"}, "BSE FO BROKERAGE", false, ""},
        {"none", {}, "", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::ClientDb c;
        for (const char* s : k.segments)
            rates(c, s, 1.5);
        const BrokeragePanel p = loadBrokerage(c.db(), kBranchCode, "A100");
        EXPECT_EQ(p.title, k.title);
        EXPECT_EQ(p.optionsShown, k.optionsShown);
        EXPECT_EQ(p.futuresCaption, k.futuresCaption);
        for (int i = 0; i < kBrokerageSegmentCount; ++i) {
            const char* code = kBrokerageSegments[static_cast<std::size_t>(i)].code;
            // A segment's button is enabled exactly when the case gave it a row.
            const bool has = std::find_if(k.segments.begin(), k.segments.end(),
                                          [&](const char* s) { return QLatin1String(s) == QLatin1String(code); }) !=
                             k.segments.end();
            EXPECT_EQ(p.enabled[static_cast<std::size_t>(i)], has) << code;
        }
        // The boxes before the options frame hold the shown row's text: 'Y' for the two flags and
        // '1.5' for the rest, or empty when no segment has a row.
        for (int i = 0; i < kOptionsFirstBox; ++i) {
            const bool flag = i == box("txtNRoundFlag") || i == box("txtNTurnOverChg");
            EXPECT_EQ(p.text[static_cast<std::size_t>(i)], k.segments.empty() ? "" : flag ? "Y" : "1.5") << i;
        }
    }
}

TEST(Brokerage, PanelsReplaceEachOtherButtonByButton)
{
    test::ClientDb c;
    // FO is all Null except OP_PER 0.2 and ROUND_BY 1.0. CM is 0.1 everywhere except FP_PER 0.0.
    rates(c, "FO", QVariant(), {{"OP_PER", 0.2}, {"ROUND_BY", 1.0}});
    rates(c, "CM", 0.1, {{"FP_PER", 0.0}});

    BrokeragePanel p;
    // A segment with a row returns no message.
    EXPECT_FALSE(showBrokerage(p, c.db(), kBranchCode, "A100", segment("FO")));
    EXPECT_EQ(p.title, "NSE FO BROKERAGE");
    EXPECT_TRUE(p.optionsShown);
    EXPECT_EQ(p.futuresCaption, "FUTURES");
    // Null rates show 0 and hide, but for the option purchase and sale boxes.
    EXPECT_EQ(p.text[box("txtNDeliChg")], "0");
    EXPECT_FALSE(p.visible[box("txtNDeliChg")]);
    EXPECT_EQ(p.text[box("txtNfsperO")], "0");
    EXPECT_TRUE(p.visible[box("txtNfsperO")]);
    EXPECT_EQ(p.text[box("txtNfpperO")], "0.2");
    // The Null round flag hides, while ROUND_BY 1 stays shown.
    EXPECT_FALSE(p.visible[box("txtNRoundFlag")]);
    EXPECT_TRUE(p.visible[box("txtNRoundBy")]);

    // A cash panel hides the options frame, blanks the futures caption, keeps the option texts.
    EXPECT_FALSE(showBrokerage(p, c.db(), kBranchCode, "A100", segment("CM")));
    EXPECT_EQ(p.title, "NSE BROKERAGE");
    EXPECT_FALSE(p.optionsShown);
    EXPECT_EQ(p.futuresCaption, "");
    EXPECT_EQ(p.text[box("txtNDeliChg")], "0.1");
    EXPECT_TRUE(p.visible[box("txtNDeliChg")]);
    // CM's FP_PER of 0.0 is enough to hide txtNfpper.
    EXPECT_FALSE(p.visible[box("txtNfpper")]);
    EXPECT_EQ(p.text[box("txtNfpperO")], "0.2");

    // A segment without a row: empty boxes and a message; visibility and frames stay.
    const auto message = showBrokerage(p, c.db(), kBranchCode, "A100", segment("BF"));
    // The message names the segment BSEFO, with no space, while the title says BSE FO.
    EXPECT_EQ(message, (Message{"Client Not Found in BSEFO,Please Check!!!", vbCritical, "Client Not Found"}));
    EXPECT_EQ(p.title, "BSE FO BROKERAGE");
    for (const QString& t : p.text)
        EXPECT_EQ(t, "");
    EXPECT_FALSE(p.visible[box("txtNfpper")]);
    EXPECT_FALSE(p.optionsShown);

    // B200 has no row in any segment, so each button gives the not-found message with its exchange
    // word, FOC showing as NCDEX.
    const std::pair<const char*, const char*> words[] = {{"CM", "NSE"}, {"BM", "BSE"}, {"FOC", "NCDEX"}, {"MCX", "MCX"}};
    for (const auto& [code, word] : words) {
        BrokeragePanel empty;
        const auto m = showBrokerage(empty, c.db(), kBranchCode, "B200", segment(code));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, QString("Client Not Found in %1,Please Check!!!").arg(word));
    }
}
