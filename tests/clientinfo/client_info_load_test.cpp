/*
 * Tests loadClientInfo against rows seeded into test::ClientDb. The helpers add one ACMFAS row per
 * account and segment and one TRANFAS row per ledger line, all on branch 12. loadClientInfo then
 * gets the branch code, the account, the name and a segment code that it reads and overwrites. The
 * tests check each segment's entry (found by its index in kInfoSegments), the client master with
 * its depository frames and branch, the brokerage and the verification message, and they format
 * balances through balanceMark, balanceColour, balanceText and lastAmountText.
 */
#include "ClientDb.h"
#include "clientinfo/ClientInfoLoad.h"
#include "clientinfo/Colours.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::clientinfo;
using test::kBranchCode;

namespace {

// Index of a segment in kInfoSegments.
std::size_t seg(const char* code)
{
    // Linear search by code. An unknown code returns kInfoSegments.size(), which is one past the
    // last segment, so callers pass only codes that are in the table.
    for (std::size_t i = 0; i < kInfoSegments.size(); ++i) {
        if (QLatin1String(kInfoSegments[i].code) == QLatin1String(code))
            return i;
    }
    return kInfoSegments.size();
}

// Adds one account-master row for a segment. The closing balance and the as-on date are QVariants
// so a case can store a null, as FOC does for its date.
void account(test::ClientDb& c, const char* acno, const char* seg, QVariant clb, QVariant ason = "2025-03-31",
             const char* payout = "P", const char* phone = "PH")
{
    c.insert("ACMFAS", {{"BRAN_CODE", 12.0}, {"ACNO", acno}, {"NAM", "ASHA RAO"}, {"SEGCODE", seg}, {"CLB", clb},
                        {"ASON", ason}, {"PAYOUT", payout}, {"PHONE", phone}});
}

// Adds one ledger line. A QVariant amount lets the MCX case store a null value, and the reference
// account and description default to a cash receipt.
void line(test::ClientDb& c, const char* acno, const char* seg, const char* date, double docno, const char* sou,
          QVariant val, const char* refacno = "CASH", const char* soudes = "RECEIPT")
{
    c.insert("TRANFAS", {{"BRAN_CODE", 12.0}, {"ACNO", acno}, {"SEGCODE", seg}, {"DATE1", date}, {"DOCNO", docno},
                         {"SOU", sou}, {"VAL", val}, {"REFACNO", refacno}, {"SOUDES", soudes}});
}

} // namespace

// Balances, as-on dates and last transactions of the six segments for one account.
TEST(ClientInfoLoad, SegmentsShowBalanceMarkDateAndLastTransaction)
{
    test::ClientDb c;
    account(c, "A100", "BM", -1234567.5, "2025-03-31", "BSE PAYOUT", "22 111");
    account(c, "A100", "CM", 250.0, "2025-03-30", "NSE PAYOUT", "22 222");
    account(c, "A100", "FO", 0.0, "2025-03-29", "FO PAYOUT");
    account(c, "A100", "FOC", 10.0, QVariant());
    account(c, "A100", "MCX", 5.0, "2025-03-28");
    // BSE: two lines on the last day; the higher document number is the last.
    line(c, "A100", "BM", "2025-03-31", 7, "D", 100.0);
    line(c, "A100", "BM", "2025-03-31", 9, "d", 42.5, "bill", "SALE BILL");
    line(c, "A100", "BM", "2025-01-02", 99, "C", 1.0);
    // NSE: a bill, a credit with a negative amount.
    line(c, "A100", "CM", "2025-03-30", 3, "C", -20.0, "BILL", "NOT SHOWN");
    // NSE F&O has a zero balance: its lines are not looked at.
    line(c, "A100", "FO", "2025-03-29", 1, "D", 5.0);
    // MCX: an unknown SOU and an empty amount.
    line(c, "A100", "MCX", "2025-03-28", 1, "X", QVariant());

    // segCode goes in as "CM" and comes out as "MCX". The account-missing test shows the same
    // result starting from an empty code.
    QString segCode = "CM";
    // The account and name are passed in lower case and still match the upper-case rows, and
    // info.acno comes back as stored.
    const ClientInfo info = loadClientInfo(c.db(), kBranchCode, "a100", "asha rao", segCode);
    EXPECT_EQ(segCode, "MCX");
    EXPECT_EQ(info.acno, "A100");
    EXPECT_EQ(info.name, "ASHA RAO");
    EXPECT_EQ(info.firstTab, 0);

    const auto& bm = info.segments[seg("BM")];
    ASSERT_TRUE(bm);
    EXPECT_EQ(balanceMark(bm->closing), "DR");
    EXPECT_EQ(balanceColour(bm->closing), kRed);
    // The sign is dropped and the digits are grouped 12,34,567 with two decimals, right-aligned to
    // fifteen characters. The sign shows only in the mark and the colour.
    EXPECT_EQ(balanceText(bm->closing), "   12,34,567.50");
    // The stored date 2025-03-31 is shown as day-month-year with dashes.
    EXPECT_EQ(bm->asOn, "31-03-2025");
    EXPECT_EQ(bm->payout, "BSE PAYOUT");
    ASSERT_TRUE(bm->last);
    EXPECT_EQ(bm->last->debit, true);
    // The last line is found by date first, then by document number. DOCNO 9 beats 7 on 31 March,
    // and DOCNO 99 loses because it is dated 2 January. The lower-case SOU "d" still counts as a
    // debit, and the amount is padded to fifteen characters before " DR".
    EXPECT_EQ(lastAmountText(*bm->last), "          42.50 DR");
    EXPECT_EQ(lastAmountColour(*bm->last), kRed);
    EXPECT_EQ(bm->last->description, "SALE BILL"); // "bill" in lower case is not a bill

    const auto& cm = info.segments[seg("CM")];
    ASSERT_TRUE(cm && cm->last);
    EXPECT_EQ(balanceMark(cm->closing), "CR");
    EXPECT_EQ(balanceColour(cm->closing), kBlue);
    EXPECT_EQ(cm->last->debit, false);
    // A credit line whose value is -20 keeps the minus sign and still gets the CR mark and blue.
    EXPECT_EQ(lastAmountText(*cm->last), "         -20.00 CR"); // keeps its own sign
    EXPECT_EQ(lastAmountColour(*cm->last), kBlue);
    // With REFACNO "BILL" the description is "BILL" in place of the line's SOUDES.
    EXPECT_EQ(cm->last->description, "BILL");
    EXPECT_EQ(info.phone, "22 222"); // NSE's phone wins over BSE's

    const auto& fo = info.segments[seg("FO")];
    ASSERT_TRUE(fo);
    // A zero closing gives a blank mark and black. It also clears the as-on date even though ASON
    // holds one, and the segment's ledger line is not read.
    EXPECT_EQ(balanceMark(fo->closing), " ");
    EXPECT_EQ(balanceColour(fo->closing), kBlack);
    EXPECT_EQ(fo->asOn, "");
    EXPECT_FALSE(fo->last);

    // BSE F&O has no account row, so its entry is empty, not a zero balance.
    EXPECT_FALSE(info.segments[seg("BF")]);
    const auto& foc = info.segments[seg("FOC")];
    ASSERT_TRUE(foc);
    EXPECT_EQ(foc->asOn, ""); // no date: no last transaction either
    EXPECT_FALSE(foc->last);

    const auto& mcx = info.segments[seg("MCX")];
    ASSERT_TRUE(mcx && mcx->last);
    // An SOU that is neither debit nor credit leaves debit unset, and a null VAL reads as 0.
    EXPECT_FALSE(mcx->last->debit.has_value());
    EXPECT_EQ(mcx->last->amount, 0.0);
    EXPECT_EQ(info.pickerDate, "2025-03-28"); // the last segment that showed a date
}

// A single CLIENT row fills every depository frame, the bank fields and the dates. The FR row on
// the same branch code supplies the branch block.
TEST(ClientInfoLoad, ClientMasterDepositoryBankAndBranch)
{
    test::ClientDb c;
    account(c, "A100", "CM", 1.0);
    c.insert("CLIENT", {{"BRAN_CODE", 12.0}, {"CLIENT", "A100"}, {"CLIENTDES", "ASHA RAO"}, {"CLIENT_ID", "10000001"},
                        {"DP_ID", "IN904217"}, {"DP_NAME", "HOUSE DP"}, {"ICLIENTID", "I1"}, {"IDPID", "IDP"},
                        {"ODPNAME", "OUT DP"}, {"BDP_ID", "IN300000"}, {"BICLIENTID", "BI1"}, {"FODP_ID", "FODP"},
                        {"BANK_AC", "0012345"}, {"BANK_NAME", "STATE BANK"}, {"BANK_ADD1", "FORT"},
                        {"BANK_ADD2", "MUMBAI"}, {"INTERNET", "Y"}, {"PAN_NO", "ABCDE1234F"}, {"PHONE", "98200"},
                        {"DATE1", "2019-07-04"}, {"PWA", 1.0}});
    c.insert("FR", {{"BRAN_CODE", 12.0}, {"CLIENTDES", "ANDHERI WEST"}, {"PHONE", "26700"}, {"PHONE1", "26701"},
                    {"PHONE2", "26702"}});

    QString segCode;
    const ClientInfo info = loadClientInfo(c.db(), kBranchCode, "A100", "ASHA RAO", segCode);
    ASSERT_TRUE(info.master);
    EXPECT_FALSE(info.message);
    const ClientMaster& m = *info.master;
    EXPECT_EQ(m.acno, "A100");
    EXPECT_EQ(m.depository[kNseDemat].dpId, "IN904217");
    EXPECT_EQ(m.depository[kNseDemat].clientId, "10000001");
    EXPECT_EQ(m.depository[kNseDemat].dpName, "HOUSE DP");
    EXPECT_EQ(m.depository[1].clientId, "I1");
    EXPECT_EQ(m.depository[1].dpId, "IDP");
    EXPECT_EQ(m.depository[2].dpName, "OUT DP");
    // DP_ID feeds the NSE demat frame, not frame 2, so frame 2 shows an empty DP id next to its
    // own DP name.
    EXPECT_EQ(m.depository[2].dpId, ""); // Null shows empty
    EXPECT_EQ(m.depository[kBseDemat].dpId, "IN300000");
    EXPECT_EQ(m.depository[kBseDemat].clientId, "10000001"); // the three demat frames share CLIENT_ID
    EXPECT_EQ(m.depository[4].clientId, "BI1");
    EXPECT_EQ(m.depository[6].clientId, "10000001");
    EXPECT_EQ(m.depository[8].dpId, "FODP");
    for (const auto& d : m.depository)
        EXPECT_EQ(d.clientName, "ASHA RAO");
    // BANK_ADD1 and BANK_ADD2 are joined with one space, and DATE1 is shown as day/month/year with
    // slashes.
    EXPECT_EQ(m.bankAddress, "FORT MUMBAI");
    EXPECT_EQ(m.openedOn, "04/07/2019");
    // PWA 1.0 reads as "Y" and INTERNET "Y" sets the web-client mark.
    EXPECT_EQ(m.powerOfAttorney, "Y");
    EXPECT_TRUE(m.webClient);
    EXPECT_FALSE(m.panMissing);
    EXPECT_EQ(m.pan, "ABCDE1234F");
    ASSERT_TRUE(m.branch);
    // The numeric branch code 12.0 shows as "12". PHONE1 and PHONE2 are joined with a space, while
    // PHONE stays separate.
    EXPECT_EQ(m.branch->code, "12");
    EXPECT_EQ(m.branch->name, "ANDHERI WEST");
    EXPECT_EQ(m.branch->phone, "26700");
    EXPECT_EQ(m.branch->phones, "26701 26702");
    // Brokerage is set whenever the client master loads, even with no BROKERAGE rows seeded.
    ASSERT_TRUE(info.brokerage);
}

// The marks of the client master, one client per case. Branches 000 and 001 are the head office.
TEST(ClientInfoLoad, PanPowerOfAttorneyWebClientAndHeadOffice)
{
    struct Case {
        const char* name;
        QVariant pan;
        QVariant pwa;
        QVariant internet;
        int32_t branch;
        bool panMissing;
        std::optional<QString> poa;
        bool web;
        bool headOffice;
    };
    // PWA 0 and null give "N", 1 gives "Y" and 2 gives no value. Only INTERNET "Y" in upper case
    // makes a web client. A null, empty or one-blank PAN counts as missing.
    const Case cases[] = {
        {"PAN on record", "ABCDE1234F", 0.0, "N", 12, false, "N", false, false},
        {"Null PAN", QVariant(), QVariant(), "y", 1, true, "N", false, true},
        {"empty PAN", "", 2.0, QVariant(), 0, true, std::nullopt, false, true},
        {"one blank, as the import stores an empty PAN", " ", 1.0, "Y", 12, true, "Y", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::ClientDb c;
        c.insert("CLIENT", {{"BRAN_CODE", k.branch}, {"CLIENT", "A100"}, {"PAN_NO", k.pan}, {"PWA", k.pwa},
                            {"INTERNET", k.internet}, {"PHONE", "OWN"}});
        QString segCode;
        // The case's own branch is passed as the branch code, so the CLIENT row is found on
        // branches 0, 1 and 12 alike.
        const ClientInfo info = loadClientInfo(c.db(), k.branch, "A100", "", segCode);
        ASSERT_TRUE(info.master);
        EXPECT_EQ(info.master->panMissing, k.panMissing);
        EXPECT_EQ(info.master->powerOfAttorney, k.poa);
        EXPECT_EQ(info.master->webClient, k.web);
        EXPECT_EQ(info.master->phone, "OWN");
        if (k.headOffice) {
            ASSERT_TRUE(info.master->branch);
            EXPECT_EQ(info.master->branch->code, "HO");
            EXPECT_EQ(info.master->branch->name, "HEAD OFFICE");
            EXPECT_FALSE(info.master->branch->phone); // the client's own phone stays
        } else {
            // Branch 12 has no FR row here, and unlike branches 0 and 1 it gets no head-office
            // fallback.
            EXPECT_FALSE(info.master->branch); // no branch master row
        }
        // No ACMFAS row is seeded, so the first tab is 1 where the first test, with an account
        // name, gets 0.
        EXPECT_EQ(info.firstTab, 1); // no account-master name
    }
}

TEST(ClientInfoLoad, AccountMissingFromTheClientMasterLoadsNoBrokerage)
{
    test::ClientDb c;
    account(c, "A100", "CM", 1.0);
    c.insert("BROKERAGE", {{"BRAN_CODE", 12.0}, {"CLIENT", "A100"}, {"SEGCODE", "CM"}});
    QString segCode;
    const ClientInfo info = loadClientInfo(c.db(), kBranchCode, "A100", "ASHA RAO", segCode);
    // With no CLIENT row the master stays empty and the verification message is set. A BROKERAGE
    // row for the account is then not loaded, yet the CM balance still is.
    EXPECT_FALSE(info.master);
    EXPECT_EQ(info.message, (Message{"CLIENT DOES NOT EXIST IN CLIENT MASTER", vbOKOnly, "CLIENT VERIFICATION"}));
    EXPECT_FALSE(info.brokerage);
    EXPECT_TRUE(info.segments[seg("CM")]);
    EXPECT_EQ(segCode, "MCX");
}

TEST(ClientInfoLoad, ApostropheInTheAccountOnlyFailsToMatch)
{
    test::ClientDb c;
    account(c, "A100", "CM", 1.0);
    QString segCode;
    // The quote and the OR text are treated as part of the account value, so no row matches, every
    // segment stays empty and a message is set.
    const ClientInfo info = loadClientInfo(c.db(), kBranchCode, "A100' OR ''='", "", segCode);
    for (const auto& s : info.segments)
        EXPECT_FALSE(s);
    EXPECT_TRUE(info.message);
}
