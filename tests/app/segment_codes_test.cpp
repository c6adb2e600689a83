/*
 * Table tests of the segment codes and the captions built from them. findSegment gives a code's
 * SegmentInfo or null, and balanceMenuCaption and ledgerWord give the words shown for the code.
 * Codes must match exactly: lower case, an empty code and a trailing blank find nothing and give
 * an empty ledger word, while the caption keeps its " - VANTORA " suffix. The caption test builds
 * both window captions from a branch name and a Version, and the last test ties runningVersion to
 * the build's version macros.
 */
#include "app/core/MainCaption.h"
#include "branch/SegmentCodes.h"

#include <gtest/gtest.h>

using namespace vantora;

// One row per code: the expected button name, which is empty when the code must not be found, the
// menu caption and the ledger word.
struct SegmentCase {
    QString code;
    QString button;
    QString menuCaption;
    QString ledger;
    friend void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.code.toStdString(); }
};

class SegmentTable : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentTable, WordsOfEachCode)
{
    const SegmentCase& c = GetParam();
    const SegmentInfo* s = findSegment(c.code);
    // An empty expected button marks a code that findSegment must not find.
    if (c.button.isEmpty()) {
        EXPECT_EQ(s, nullptr);
    } else {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(QLatin1String(s->button), c.button);
    }
    EXPECT_EQ(balanceMenuCaption(c.code), c.menuCaption);
    EXPECT_EQ(ledgerWord(c.code), c.ledger);
}

// FOC is the one code whose ledger word, FOCOM, differs from its caption's prefix, NCDEX. Its
// button is CMDNCDEX.
INSTANTIATE_TEST_SUITE_P(Table, SegmentTable,
                         ::testing::Values(SegmentCase{"CM", "CMDNSE", "NSE - VANTORA ", "NSE"},
                                           SegmentCase{"BM", "CMDBSE", "BSE - VANTORA ", "BSE"},
                                           SegmentCase{"FO", "CMDFO", "NSEFO - VANTORA ", "NSEFO"},
                                           SegmentCase{"BF", "CMDBFO", "BSEFO - VANTORA ", "BSEFO"},
                                           SegmentCase{"FOC", "CMDNCDEX", "NCDEX - VANTORA ", "FOCOM"},
                                           SegmentCase{"MCX", "cmdMcx", "MCX - VANTORA ", "MCX"},
                                           SegmentCase{"cm", "", " - VANTORA ", ""},
                                           SegmentCase{"", "", " - VANTORA ", ""},
                                           SegmentCase{"FOC ", "", " - VANTORA ", ""}));

TEST(MainCaption, LoadCaptionAndSegmentMenuCaption)
{
    const QString b35(35, ' '), b30(30, ' ');
    EXPECT_EQ(mainWindowLoadCaption("NORTH", Version{1, 0, 12}),
              "NORTH" + b35 + "VANTORA STOCKS PVT LTD" + b35 + "[Version 1.0.12]");
    // With an empty branch name the caption starts with the 35 blanks.
    EXPECT_EQ(mainWindowLoadCaption("", Version{1, 0, 12}).left(35), b35);
    EXPECT_EQ(segmentMenuMainCaption("NORTH  ", Version{1, 0, 1}),
              "NORTH  " + b35 + "VANTORA STOCKS PVT LTD" + b30 + "VER NO. 1.0.0.1");
}

TEST(MainCaption, RunningVersionIsTheBuildVersion)
{
    const Version v = runningVersion();
    EXPECT_EQ(v, (Version{VANTORA_VER_MAJOR, VANTORA_VER_MINOR, VANTORA_VER_REVISION}));
    EXPECT_EQ((Version{2, 0, 14}).text(), "2.0.14");
    EXPECT_EQ((Version{2, 0, 14}).fileVersionText(), "2.0.0.14");
}
