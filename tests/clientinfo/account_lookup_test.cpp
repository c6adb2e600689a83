/*
 * Runs lookupAccount for branch 12 over a few rows. A match in ACMFAS gives the name and the
 * stored account number. A match only in CLIENT counts as found, but gives neither and still sets
 * the new-client message. Anything else is not found and gets that message too.
 */
#include "ClientDb.h"
#include "clientinfo/AccountLookup.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::clientinfo;
using test::kBranchCode;

TEST(AccountLookup, FindsTheAccountMasterFirstThenTheClientMaster)
{
    test::ClientDb c;
    // There are two A100 rows, and the name comes from the first one inserted, BM's.
    c.insert("ACMFAS", {{"BRAN_CODE", 12.0}, {"ACNO", "A100"}, {"NAM", "ASHA RAO"}, {"SEGCODE", "BM"}});
    c.insert("ACMFAS", {{"BRAN_CODE", 12.0}, {"ACNO", "A100"}, {"NAM", "ASHA RAO (CM)"}, {"SEGCODE", "CM"}});
    // This row is in branch 13, so branch 12's lookup must not find it.
    c.insert("ACMFAS", {{"BRAN_CODE", 13.0}, {"ACNO", "B200"}, {"NAM", "OTHER BRANCH"}, {"SEGCODE", "CM"}});
    c.insert("CLIENT", {{"BRAN_CODE", 12.0}, {"CLIENT", "C300"}, {"CLIENTDES", "NEW CLIENT"}});
    // A client-master account with an apostrophe shows that the quote is matched as a plain
    // character.
    c.insert("CLIENT", {{"BRAN_CODE", 12.0}, {"CLIENT", "A'B"}, {"CLIENTDES", "QUOTED"}});

    const Message newClient{"NEW CLIENT - NO ENTRIES IN FAS ", vbInformation, "CLIENT VERIFICATION"};
    struct Case {
        const char* typed;
        bool found;
        const char* name;
        const char* acno;
        bool message;
    };
    const Case cases[] = {
        {"A100", true, "ASHA RAO", "A100", false}, // several segments: the first row
        {"a100", true, "ASHA RAO", "A100", false}, // compared without regard to case, kept as typed
        {"C300", true, "", "", true},              // only in the client master
        {"B200", false, "", "", true},             // another branch's account
        {"", false, "", "", true},
        {"X'Y", false, "", "", true},               // an apostrophe is only a character
        {"A'B", true, "", "", true},
        {"A100' OR '1'='1", false, "", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // enteredAcno echoes the typed text whatever the outcome.
        const AccountLookup r = lookupAccount(c.db(), kBranchCode, k.typed);
        EXPECT_EQ(r.enteredAcno, k.typed);
        EXPECT_EQ(r.found, k.found);
        EXPECT_EQ(r.acnoName, k.name);
        EXPECT_EQ(r.foundAcno, k.acno);
        EXPECT_EQ(r.message.has_value(), k.message);
        if (r.message) {
            EXPECT_EQ(*r.message, newClient);
        }
    }
}
