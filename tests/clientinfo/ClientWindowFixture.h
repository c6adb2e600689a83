/*
 * Builds on AppWindowFixture for the client-screen window tests. setUp runs the base setup,
 * registers the client-information forms, records the running version, writes the parameters, then
 * opens ClientDb at the home's branch database path and fills it through fillBranch. Tests reach
 * the account entry with openAccountEntry, drive it with lookUp, and read the two forms through
 * entry() and screen(). The db member is the only state the fixture adds: it is made in setUp and
 * released in tearDown, before the base teardown runs.
 */
#pragma once
// What the window tests of the client screen share: the program's windows as at start, a
// branch database with a few clients in the test's home, and the way in through the segment
// menu's ALL.
#include "../app/AppWindowFixture.h"
#include "ClientDb.h"

#include "app/windows/MainWindow.h"
#include "app/windows/SegmentMenu.h"
#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoForms.h"
#include "clientinfo/windows/ClientInfoWindow.h"
#include "platform/Settings.h"
#include "platform/forms/Controls.h"

namespace vantora::test {

// The branch 012: ASHA RAO (A100) in three segments with the whole client master, brokerage,
// margin figures, positions, stock and holdings; NEW CLIENT (C300) only in the client master,
// without a PAN; LEDGER CLIENT (L500) with a line in every segment.
inline void fillBranch(ClientDb& c)
{
    // Each ACMFAS row for A100 differs only in segment, closing balance, as-on date and phone. The
    // name is stored in lower case, and the entry tests read it back unchanged as AcnoName.
    auto account = [&](const char* seg, double clb, const char* ason, const char* phone) {
        c.insert("ACMFAS", {{"BRAN_CODE", 12.0}, {"ACNO", "A100"}, {"NAM", "asha rao"}, {"SEGCODE", seg}, {"CLB", clb},
                            {"ASON", ason}, {"PAYOUT", "T+1"}, {"PHONE", phone}});
    };
    // All three rows share one name, so a lookup reads the same name whichever row it takes.
    account("CM", -1234567.5, "2025-03-31", "22 2222");
    account("BM", 250.0, "2025-03-28", "22 1111");
    // The FO phone is one space rather than Null. Unlike CM and BM, FO gets no TRANFAS line below.
    account("FO", 0.0, "2025-03-27", " ");
    c.insert("TRANFAS", {{"BRAN_CODE", 12.0}, {"ACNO", "A100"}, {"SEGCODE", "CM"}, {"DATE1", "2025-03-31"},
                         {"DOCNO", 5.0}, {"SOU", "D"}, {"VAL", 1500.5}, {"REFACNO", "BILL"}, {"SOUDES", "SALE"}});
    c.insert("TRANFAS", {{"BRAN_CODE", 12.0}, {"ACNO", "A100"}, {"SEGCODE", "BM"}, {"DATE1", "2025-03-28"},
                         {"DOCNO", 3.0}, {"SOU", "C"}, {"VAL", 250.0}, {"REFACNO", "HDFC"}, {"SOUDES", "RECEIPT"}});
    // L500: an account and a line in each of the six segments, for the ledgers.
    for (const char* seg : {"CM", "BM", "FO", "BF", "FOC", "MCX"}) {
        // Each L500 segment holds a balance of -10 and exactly one debit line of 10.
        c.insert("ACMFAS", {{"BRAN_CODE", 12.0}, {"ACNO", "L500"}, {"NAM", "LEDGER CLIENT"}, {"SEGCODE", seg},
                            {"CLB", -10.0}, {"ASON", "2025-03-20"}});
        c.insert("TRANFAS", {{"BRAN_CODE", 12.0}, {"ACNO", "L500"}, {"SEGCODE", seg}, {"DATE1", "2025-03-20"},
                             {"DOCNO", 1.0}, {"SOU", "D"}, {"VAL", 10.0}, {"REFACNO", "JV"}, {"SOUDES", "CHARGES"}});
    }
    // The PR_HOLDPWA rows below carry this CLIENT_ID, 10000001, not the account number A100.
    c.insert("CLIENT", {{"BRAN_CODE", 12.0}, {"CLIENT", "A100"}, {"CLIENTDES", "ASHA RAO"}, {"CLIENT_ID", "10000001"},
                        {"DP_ID", "IN904217"}, {"DP_NAME", "HOUSE DP"}, {"BDP_ID", "IN300000"}, {"BDPNAME", "OTHER DP"},
                        {"BANK_AC", "0012345"}, {"BANK_NAME", "STATE BANK"}, {"BANK_ADD1", "FORT"},
                        {"BANK_ADD2", "MUMBAI"}, {"INTERNET", "Y"}, {"PAN_NO", "ABCDE1234F"}, {"PHONE", "98200"},
                        {"DATE1", "2019-07-04"}, {"PWA", 1.0}});
    // C300 has a client-master row but no ACMFAS row, which the entry tests expect to give the
    // new-client message. Its PAN is a single space, and its PWA is 0 where A100's is 1.
    c.insert("CLIENT", {{"BRAN_CODE", 12.0}, {"CLIENT", "C300"}, {"CLIENTDES", "NEW CLIENT"}, {"PAN_NO", " "},
                        {"DP_ID", "IN300999"}, {"CLIENT_ID", "30000003"}, {"PWA", 0.0}});
    // This row names a branch, not a client: no CLIENT column is set.
    c.insert("FR", {{"BRAN_CODE", 12.0}, {"CLIENTDES", "ANDHERI WEST"}, {"PHONE", "26700"}, {"PHONE1", "26701"},
                    {"PHONE2", "26702"}});
    // Only CM and FO get brokerage rows, so BM, BF, FOC and MCX have none for A100.
    c.insert("BROKERAGE", {{"BRAN_CODE", 12.0}, {"CLIENT", "A100"}, {"SEGCODE", "CM"}, {"ROUND_FLAG", " "},
                           {"ROUND_BY", 0.05}, {"TCHARG", "Y"}, {"TURN_PER", 0.0}, {"DELI_PER", 0.5}, {"MIN_DELE", 0.0},
                           {"MIN_BROK", 12.0}, {"FP_PER", 0.1}, {"FS_PER", 0.1}, {"FSQ_PER", 0.0}, {"FFP_RATE", 0.0},
                           {"FFS_RATE", 0.0}, {"FFSQ_RATE", 0.0}});
    // Only the FO row sets the option columns, OP_PER through OFSQ_RATE.
    c.insert("BROKERAGE", {{"BRAN_CODE", 12.0}, {"CLIENT", "A100"}, {"SEGCODE", "FO"}, {"ROUND_FLAG", "N"},
                           {"ROUND_BY", 0.0}, {"TCHARG", " "}, {"TURN_PER", 0.02}, {"DELI_PER", 0.0}, {"MIN_DELE", 0.0},
                           {"MIN_BROK", 0.0}, {"FP_PER", 0.03}, {"FS_PER", 0.03}, {"FSQ_PER", 0.01}, {"FFP_RATE", 0.0},
                           {"FFS_RATE", 0.0}, {"FFSQ_RATE", 0.0}, {"OP_PER", 50.0}, {"OS_PER", 0.0}, {"OPSQ_PER", 0.0},
                           {"OFP_RATE", 0.0}, {"OFS_RATE", 0.0}, {"OFSQ_RATE", 25.0}});
    // FOCURRBAL holds the CM closing balance with its sign turned: 1234567.5 against -1234567.5.
    // This row and the ones below carry no BRAN_CODE.
    c.insert("DN_MAIN_FAS", {{"CLIENT", "A100"}, {"CLIENTDES", "ASHA RAO"}, {"FOCURRBAL", 1234567.5}, {"FOSECUVAL", 0.0},
                             {"FOCMDVAL1", 1000.0}, {"FOCMDVAL2", 500.0}, {"FBCURRBAL", 100.0}, {"FBSECUVAL", 0.0},
                             {"FBCMDVAL3", 60.0}, {"FBCMDVAL4", 40.0}, {"FCCURRBAL", 10.0}, {"FCSECUVAL", 0.0},
                             {"FCVAL3", 5.0}, {"FCVAL4", 5.0}, {"FCMARGIN", 0.01}, {"MCCURRBAL", 0.0},
                             {"MCSECUVAL", 0.0}, {"MCVAL3", 0.0}, {"MCMARGIN", 0.0}});
    c.insert("DN_ALLPARAM", {{"FOBILLDATE", "2025-03-28"}, {"MCXBILLDATE", "2025-03-25"}, {"FOBSEBILLDATE", "2025-03-26"},
                             {"FOCOMBILLDATE", "2025-03-27"}, {"SECUVALDATE", "2025-03-28"}});
    // There are two FO positions: 50 futures at an average of 22415 against a close of 22500, and
    // 150 options at 2.675 against 3.
    c.insert("DN_MAIN_POSITION", {{"CLIENT", "A100"}, {"SEG", "FO"}, {"INSTR", "FUTIDX"}, {"SYMBOL", "INDX50"},
                                  {"EXPdate", "2025-04-24"}, {"QTY", 50.0}, {"AVGRATE", 22415.0}, {"CLRATE", 22500.0}});
    c.insert("DN_MAIN_POSITION", {{"CLIENT", "A100"}, {"SEG", "FO"}, {"INSTR", "OPTSTK"}, {"SYMBOL", "ZETA"},
                                  {"EXPdate", "2025-04-24"}, {"QTY", 150.0}, {"AVGRATE", 2.675}, {"CLRATE", 3.0}});
    c.insert("DN_MAIN_TSECU", {{"CLIENT", "A100"}, {"CLIENTID", "NSE"}, {"ISIN_NO", "INE000A01010"}, {"SYMBOL", "BETA"},
                               {"SEC_TYPE", "EQ"}, {"QTY", 10.0}, {"RATE", 245.5}});
    c.insert("DN_MAIN_SECURITY", {{"CLIENT", "A100"}, {"SEG", "FO"}, {"ISIN_NO", "INE000A01028"}, {"SYMBOL", "GAMMA"},
                                  {"SEC_TYPE", "EQ"}, {"QTY", 4.0}, {"RATE", 100.0}});
    // These holdings name only ISINs. INE1 and INE2 get scrip names through the ISIN rows that
    // follow.
    c.insert("PR_HOLDPWA", {{"CLIENTID", "10000001"}, {"ISIN_NO", "INE1"}, {"AC_TYPE", "11"}, {"QTY", 5.0}});
    c.insert("PR_HOLDPWA", {{"CLIENTID", "10000001"}, {"ISIN_NO", "INE2"}, {"AC_TYPE", "14"}, {"QTY", 2.0}});
    c.insert("ISIN", {{"ISIN", "INE1"}, {"scrip", "BETA"}, {"SEC_TYPE", "EQ"}});
    c.insert("ISIN", {{"ISIN", "INE2"}, {"scrip", "ALPHA"}, {"SEC_TYPE", "EQ"}});
    c.insert("LASTHOLDINGTIME", {{"DATEFROM", "2025-03-28"}, {"TIME1", "18:05:00"}});
}

class ClientWindowFixture : public AppWindowFixture {
public:
    // AppSettings::load runs after writeParams, so the key handed to ClientDb is read with those
    // parameters in place.
    void setUp()
    {
        AppWindowFixture::setUp();
        clientinfo::registerClientInfoForms();
        // A run after the first: this version recorded, so Param.txt stays.
        QString error;
        VersionRecord::write(runningVersion(), QDate(2025, 1, 1), &error);
        writeParams(QStringLiteral("ravi"), QStringLiteral("Secret1"));
        db = std::make_unique<ClientDb>(home->path(QStringLiteral("DATA/VANT012.mdb")), AppSettings::load().dbPassword);
        fillBranch(*db);
    }
    // Releases db first, then runs the base teardown. db stays null until the next setUp.
    void tearDown()
    {
        db.reset();
        AppWindowFixture::tearDown();
    }

    // The segment menu (which opens the branch database), then its ALL: the account entry,
    // with the focus in its field. True when that is where the test stands.
    bool openAccountEntry()
    {
        // The menu is shown first, then the main window's root is activated. If activation fails,
        // false comes back before anything is clicked.
        app::SegmentMenu& menu = forms::form<app::SegmentMenu>();
        menu.show();
        if (!activate(forms::form<app::MainWindow>().root()))
            return false;
        // Clicking CMDALL should open the entry. The result needs the entry shown, the menu hidden
        // and the focus in TXTACNO, all at once.
        click(menu.button("CMDALL"));
        return entry().isVisible() && !menu.isVisible() && focusedName() == QLatin1String("TXTACNO");
    }
    // Types the account and presses Enter.
    void lookUp(const QString& acno)
    {
        type(acno);
        key(Qt::Key_Return);
    }

    static clientinfo::AccountEntryWindow& entry() { return forms::form<clientinfo::AccountEntryWindow>(); }
    static clientinfo::ClientInfoWindow& screen() { return forms::form<clientinfo::ClientInfoWindow>(); }

    std::unique_ptr<ClientDb> db;
};

} // namespace vantora::test
