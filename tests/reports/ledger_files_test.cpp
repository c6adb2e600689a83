/*
 * Checks the ledger file helpers under a temporary home. Each segment code maps to a file under
 * that home and a caption, while lower-case or empty codes give empty texts. For the CM segment,
 * isOtherSegmentsLedgerPath is true for other segments' default files and kInitialLedgerPath,
 * ignoring surrounding spaces.
 */
#include "QStringPrint.h"
#include "TempHome.h"
#include "reports/ledger/LedgerFiles.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

TEST(LedgerFiles, PathAndCaptionOfEachSegment)
{
    test::TempHome home;
    const struct {
        QString code, file, caption;
    } cases[] = {
        {"FO", "FOLEDGER.TXT", "NSEFO - VANTORA STOCKS PVT LTD"},
        {"CM", "CMLEDGER.TXT", "NSE - VANTORA STOCKS PVT LTD"},
        {"BM", "BMLEDGER.TXT", "BSE - VANTORA STOCKS PVT LTD"},
        {"BF", "BFLEDGER.TXT", "BSEFO - VANTORA STOCKS PVT LTD"},
        {"FOC", "FOCOMLEDGER.TXT", "FOCOM - VANTORA COMMODITIES BROKERS PVT LTD"},
        {"MCX", "MCXLEDGER.TXT", "MCX - VANTORA COMMODITIES BROKERS PVT LTD"},
        {"cm", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ledgerDefaultPath(c.code), c.file.isEmpty() ? QString() : home.path(c.file)) << c.code.toStdString();
        EXPECT_EQ(ledgerCaption(c.code), c.caption) << c.code.toStdString();
    }
}

// CM's own default file, a file of another name, and FOLEDGER.TXT outside the home all stay false.
TEST(LedgerFiles, OnlyPathsThatTheProgramPutThereGiveWay)
{
    test::TempHome home;
    const struct {
        QString path;
        bool otherSegments;
    } cases[] = {
        {home.path("FOLEDGER.TXT"), true},
        {home.path("FOCOMLEDGER.TXT"), true},
        {" " + home.path("MCXLEDGER.TXT") + " ", true},
        {QLatin1String(kInitialLedgerPath), true},
        {home.path("CMLEDGER.TXT"), false},
        {home.path("MYLEDGER.TXT"), false},
        {"/tmp/FOLEDGER.TXT", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOtherSegmentsLedgerPath(c.path, QStringLiteral("CM")), c.otherSegments) << c.path.toStdString();
}
