/*
 * Checks loadMarginSummary against a test::ClientDb seeded by two helpers: figures writes one
 * DN_MAIN_FAS row amount by amount, and billDates writes one DN_ALLPARAM row. The outcome holds
 * either a summary, with four blocks indexed by kNseFo, kBseFo, kNcdex and kMcx plus one
 * availability flag for each kDrillDowns entry, or a message and an optional caption with no
 * summary. texts flattens a block into the strings its labels show, so one joined string checks a
 * whole block.
 */
#include "ClientDb.h"
#include "clientinfo/MarginSummary.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::clientinfo;
using reports::Money;

namespace {

// These are the amount columns that figures writes; any of them not named in a call is stored as
// 0.0.
const char* const kAmountColumns[] = {"FOCURRBAL", "FOSECUVAL", "FOCMDVAL1", "FOCMDVAL2", "FBCURRBAL", "FBSECUVAL",
                                      "FBCMDVAL3", "FBCMDVAL4", "FCCURRBAL", "FCSECUVAL", "FCVAL3",    "FCVAL4",
                                      "FCMARGIN",  "MCCURRBAL", "MCSECUVAL", "MCVAL3",    "MCMARGIN"};

// A DN_MAIN_FAS row with every amount 0 but those given.
void figures(test::ClientDb& c, const char* client, std::initializer_list<std::pair<const char*, QVariant>> amounts)
{
    c.insert("DN_MAIN_FAS", {{"CLIENT", client}, {"CLIENTDES", "ASHA RAO"}});
    for (const char* column : kAmountColumns) {
        // Starts at 0.0; if a name is given twice, the last pair wins.
        QVariant v = 0.0;
        for (const auto& [name, value] : amounts) {
            if (QLatin1String(name) == QLatin1String(column))
                v = value;
        }
        // Each column gets its own UPDATE; the column name comes only from the fixed list above,
        // while the values are bound.
        auto st = c.db().prepare(std::string("UPDATE DN_MAIN_FAS SET ") + column + " = ?1 WHERE CLIENT = ?2");
        // An invalid QVariant, as passed for a missing amount, is bound as SQL NULL; this is how
        // the failure cases make a column unshowable.
        if (v.isValid())
            st.bind(1, v.toDouble());
        else
            st.bindNull(1);
        st.bind(2, client).run();
    }
}

// Passing QVariant() for ncdex stores a NULL FOCOMBILLDATE.
void billDates(test::ClientDb& c, QVariant ncdex = "2025-03-27")
{
    c.insert("DN_ALLPARAM", {{"FOBILLDATE", "2025-03-28"}, {"FOBSEBILLDATE", "2025-03-26"}, {"FOCOMBILLDATE", ncdex},
                             {"MCXBILLDATE", "2025-03-25"}, {"SECUVALDATE", "2025-03-28"}});
}

QStringList texts(const MarginBlock& b)
{
    // The order is each balance figure, totalA, each margin figure, totalB, net, tag, then bill
    // date; each amount is formatted the block's own way and trimmed, so padded and plain blocks
    // compare alike.
    QStringList out;
    for (Money m : b.balance)
        out << b.amountText(m).trimmed();
    out << b.amountText(b.totalA).trimmed();
    for (Money m : b.margin)
        out << b.amountText(m).trimmed();
    out << b.amountText(b.totalB).trimmed() << b.amountText(b.net).trimmed() << b.tag() << b.billDate;
    return out;
}

} // namespace

TEST(MarginSummary, BlocksAddTheTwoDecimalFiguresTheyShow)
{
    test::ClientDb c;
    billDates(c);
    figures(c, "AB12", {{"FOCURRBAL", 1234567.5}, {"FOSECUVAL", 0.006}, {"FOCMDVAL1", 1000.0}, {"FOCMDVAL2", -0.004},
                        {"FBCURRBAL", 1234567.5}, {"FBCMDVAL3", 0.005}, {"FBCMDVAL4", 0.005},
                        {"FCCURRBAL", 0.006}, {"FCSECUVAL", 0.006}, {"FCVAL3", 0.01}, {"FCVAL4", 0.01}, {"FCMARGIN", 0.01},
                        {"MCCURRBAL", 100.0}, {"MCVAL3", 99.0}, {"MCMARGIN", 1.0}});
    // The code is given in lower case with blanks and comes back trimmed and upper-cased.
    const MarginOutcome out = loadMarginSummary(c.db(), "  ab12 ");
    EXPECT_EQ(out.code, "AB12");
    EXPECT_FALSE(out.message);
    ASSERT_TRUE(out.summary);
    const MarginSummary& s = *out.summary;
    EXPECT_EQ(s.caption, "Fas with Margin   - Client : AB12 : ASHA RAO");

    // Totals add the shown two-decimal figures: 0.006 shows as 0.01, so A = 12,34,567.50 + 0.01 =
    // 12,34,567.51, and net = 12,34,567.51 − 1,000.00 (−0.004 shows as 0.00) = 12,33,567.51.
    EXPECT_EQ(texts(s.blocks[kNseFo]).join('|'),
              "12,34,567.50|0.01|12,34,567.51|1,000.00|0.00|1,000.00|12,33,567.51|Excess   |28/03/2025");
    EXPECT_EQ(s.blocks[kNseFo].amountText(s.blocks[kNseFo].totalA), "        12,34,567.51"); // 20 wide
    // BSE F&O: one margin figure, the two columns added; the plain form.
    EXPECT_EQ(texts(s.blocks[kBseFo]).join('|'), "1234567.50|0.00|1234567.50|0.01|0.01|1234567.49|Excess   |26/03/2025");
    // 0.006 and 0.006 show as 0.01 each, so A is 0.02; B is 0.03: a shortage of 0.01.
    EXPECT_EQ(texts(s.blocks[kNcdex]).join('|'), "0.01|0.01|0.02|0.01|0.01|0.01|0.03|-0.01|Shortage |27/03/2025");
    EXPECT_TRUE(s.blocks[kNcdex].shortage());
    // A net of exactly zero is an excess.
    EXPECT_EQ(texts(s.blocks[kMcx]).join('|'), "100.00|0.00|100.00|99.00|1.00|100.00|0.00|Excess   |25/03/2025");
    EXPECT_FALSE(s.blocks[kMcx].shortage());
}

TEST(MarginSummary, DrillDownsAvailableWhereTheClientHasRows)
{
    test::ClientDb c;
    billDates(c);
    figures(c, "AB12", {});
    c.insert("DN_MAIN_POSITION", {{"CLIENT", "AB12"}, {"SEG", "MC"}});
    c.insert("DN_MAIN_POSITION", {{"CLIENT", "ZZ99"}, {"SEG", "FO"}});
    c.insert("DN_MAIN_TSECU", {{"CLIENT", "AB12"}, {"CLIENTID", "NSE_NEW"}});
    c.insert("DN_MAIN_TSECU", {{"CLIENT", "AB12"}, {"CLIENTID", "FOBSE"}});
    c.insert("DN_MAIN_SECURITY", {{"CLIENT", "AB12"}, {"SEG", "FO"}});
    const MarginOutcome out = loadMarginSummary(c.db(), "AB12");
    ASSERT_TRUE(out.summary);
    QStringList enabled;
    // The button names of the available drill-downs are collected in kDrillDowns order; ZZ99's FO
    // position must not enable anything for AB12.
    for (std::size_t i = 0; i < kDrillDowns.size(); ++i) {
        if (out.summary->available[i])
            enabled << kDrillDowns[i].button;
    }
    EXPECT_EQ(enabled.join(','), "cmdMcx,GlintButton7,GlintButton8,GlintButton1");
}

TEST(MarginSummary, NotFoundAndFiguresThatCannotBeShown)
{
    struct Case {
        const char* name;
        const char* code;
        bool nullAmount;
        bool nullDate;
        bool noDates;
        std::optional<QString> caption;
        QString message; // the message text, or a word it holds for the checks
    };
    const Case cases[] = {
        {"unknown code", "ZZ99", false, false, false, "Fas with Margin = NOT FOUND IN MASTER", "Details Not Found for ZZ99"},
        {"apostrophe", "a'b", false, false, false, "Fas with Margin = NOT FOUND IN MASTER", "Details Not Found for A'B"},
        {"empty code", "  ", false, false, false, "Fas with Margin = NOT FOUND IN MASTER", "Details Not Found for "},
        {"Null amount", "AB12", true, false, false, std::nullopt, "FCVAL4"},
        {"Null bill date", "AB12", false, true, false, std::nullopt, "FOCOMBILLDATE"},
        {"no bill dates", "AB12", false, false, true, std::nullopt, "DN_ALLPARAM"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::ClientDb c;
        // noDates leaves DN_ALLPARAM without any row.
        if (!k.noDates)
            billDates(c, k.nullDate ? QVariant() : QVariant("2025-03-27"));
        // FCVAL4 is either 1.0 or NULL; every other amount is 0.0.
        figures(c, "AB12", {{"FCVAL4", k.nullAmount ? QVariant() : QVariant(1.0)}});
        const MarginOutcome out = loadMarginSummary(c.db(), k.code);
        EXPECT_FALSE(out.summary);
        EXPECT_EQ(out.caption, k.caption);
        ASSERT_TRUE(out.message);
        // Not-found cases compare the whole message; the others only need a critical box whose
        // text names the column or table that could not be read.
        if (k.caption) {
            EXPECT_EQ(*out.message, (Message{k.message}));
        } else {
            EXPECT_EQ(out.message->style, vbCritical);
            EXPECT_TRUE(out.message->text.contains(k.message)) << out.message->text.toStdString();
        }
    }
}
