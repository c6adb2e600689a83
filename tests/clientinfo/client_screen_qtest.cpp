// The client-information screen: what its load shows, and every key.
#include "ClientWindowFixture.h"

#include "clientinfo/Brokerage.h"
#include "clientinfo/windows/MarginWindow.h"
#include "clientinfo/windows/QueryWindows.h"
#include "reports/windows/LedgerRequestWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

using namespace vantora;
using test::ClientWindowFixture;

namespace {

// Finds a named QLabel on the client screen held by the fixture.
QLabel* label(const char* name)
{
    return ClientWindowFixture::screen().ctl<QLabel>(name);
}

// The ledger the ledger window wrote last: "<segment> <account>"; empty when none ran.
QString lastLedger()
{
    // A request with an empty account counts as no ledger run and gives a null string, which is
    // what the tests compare against.
    const auto& r = forms::form<reports::LedgerRequestWindow>().request();
    return r.account.isEmpty() ? QString() : r.segCode + QLatin1Char(' ') + r.account;
}

QColor textColour(const char* name)
{
    // The screen shows balance and mark colours through the label's WindowText palette entry.
    return label(name)->palette().color(QPalette::WindowText);
}

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

} // namespace

class ClientScreenTest : public QObject {
    Q_OBJECT

    ClientWindowFixture fx;

    // Looks up the account through the entry screen and requires the client screen to be shown and
    // active. It then clears the seam, so boxes() counts only what the key under test raises.
    void open(const char* acno)
    {
        fx.lookUp(QString::fromLatin1(acno));
        QVERIFY(fx.screen().isVisible());
        QVERIFY(test::activate(fx.screen().root()));
        fx.seam->clear();
    }

private slots:
    // Each test starts from a fresh fixture with the account entry open; cleanup tears it down.
    void init()
    {
        fx.setUp();
        QVERIFY(fx.openAccountEntry());
    }
    void cleanup() { fx.tearDown(); }

    void theLoadFillsBalancesAndTheClientMaster()
    {
        // This fixture's data differ from the load tests: here the NSE balance is the large debit
        // and BSE is a credit.
        open("a100");
        QCOMPARE(fx.screen().caption(), QStringLiteral("CLIENT INFORMATION"));
        QCOMPARE(label("LANAM")->text(), QStringLiteral("ASHA RAO"));
        // NSE: a debit in red without its sign; the last transaction a bill.
        QCOMPARE(label("LNBAL")->text(), QStringLiteral("   12,34,567.50"));
        QCOMPARE(label("LNCD")->text(), QStringLiteral("DR"));
        QCOMPARE(textColour("LNBAL"), kRed);
        QCOMPARE(label("NDT")->text(), QStringLiteral("31-03-2025"));
        QCOMPARE(label("LNAMT")->text(), QStringLiteral("       1,500.50 DR"));
        QCOMPARE(label("LNTD")->text(), QStringLiteral("BILL"));
        QCOMPARE(label("NLP")->text(), QStringLiteral("T+1"));
        // BSE: a credit in blue.
        QCOMPARE(label("LBCD")->text(), QStringLiteral("CR"));
        QCOMPARE(textColour("LBAMT"), kBlue);
        QCOMPARE(label("LBTD")->text(), QStringLiteral("RECEIPT"));
        // CPNO carries the client phone that the load picked from the segment rows.
        QCOMPARE(label("CPNO")->text(), QStringLiteral("22 2222"));
        // NSE F&O at zero: no date, no last transaction; segments without a row as designed.
        QCOMPARE(label("LFBAL")->text().trimmed(), QStringLiteral("0.00"));
        QCOMPARE(label("LFCD")->text(), QStringLiteral(" "));
        QCOMPARE(label("FDT")->text(), QString());
        // A segment without a row leaves BSE F&O blank, while NCDEX and MCX show a "NO DATA IN"
        // text.
        QCOMPARE(label("LBFBAL")->text(), QString());
        QCOMPARE(label("LFOBAL")->text(), QStringLiteral("NO DATA IN NCDEX"));
        QCOMPARE(label("LMBAL")->text(), QStringLiteral("NO DATA IN MCX"));
        QCOMPARE(label("NLGR")->toolTip(), QStringLiteral("CLICK HERE TO SEE LEGER OF THIS CLIENT IN NSE"));
        // The ampersand of the caption would become a mnemonic on a label, so the label shows
        // plain text.
        QCOMPARE(label("BLGR")->text(), QStringLiteral("BSE BALANCE")); // no "&" on a label
        QCOMPARE(label("Label1")->text(),
                 QStringLiteral("PRESS ->  N - NSE  B - BSE  F - NSE F&O  E - BSE F&O  C - NCDEX   M - MCX "));
        // The client master.
        QCOMPARE(label("dpid")->text(), QStringLiteral("IN904217"));
        QCOMPARE(label("BCLID")->text(), QStringLiteral("10000001"));
        QCOMPARE(label("BCNAM")->text(), QStringLiteral("ASHA RAO"));
        QCOMPARE(label("BADD")->text(), QStringLiteral("FORT MUMBAI"));
        QCOMPARE(label("AODT")->text(), QStringLiteral("04/07/2019"));
        QCOMPARE(label("POA")->text(), QStringLiteral("Y"));
        QCOMPARE(label("LWC")->text(), QStringLiteral("WEB CLIENT"));
        QCOMPARE(textColour("LWC"), kRed);
        QCOMPARE(label("BCODE")->text(), QStringLiteral("12"));
        QCOMPARE(label("BNAME")->text(), QStringLiteral("ANDHERI WEST"));
        // The branch master's phone replaces the client's phone in PHNO, and the other two branch
        // phones go into PNO.
        QCOMPARE(label("PHNO")->text(), QStringLiteral("26700")); // the branch's phone
        QCOMPARE(label("PNO")->text(), QStringLiteral("26701 26702"));
        QCOMPARE(textColour("dpid"), kBlue);
        QCOMPARE(label("EID")->text(), QStringLiteral("EMAIL ID "));
        // A PAN on record: steady.
        QCOMPARE(label("LPAN")->text(), QStringLiteral("ABCDE1234F"));
        QVERIFY(!fx.screen().PanMissing);
        // After 450 ms a PAN on record is still shown, so it does not blink.
        QTest::qWait(450);
        QVERIFY(!fx.screen().LPAN->isHidden());
        // The brokerage panel of the last segment with rates, NSE.
        QCOMPARE(fx.screen().LBRK->text(), QStringLiteral("NSE BROKERAGE"));
        // The date picker takes the as-on date of the last segment that showed one.
        QCOMPARE(fx.screen().DT->value(), QDate(2025, 3, 31)); // the as-on date of the last segment with one
    }

    void aMissingPanBlinks()
    {
        // C300 has no PAN: stars in red at 15 points. The label then has to hide and show again
        // within a second each time.
        open("C300");
        QVERIFY(fx.screen().PanMissing);
        QCOMPARE(label("LPAN")->text(), QStringLiteral("**********"));
        QCOMPARE(textColour("LPAN"), kRed);
        QCOMPARE(label("LPAN")->font().pixelSize(), forms::pixelsOfPoints(15)); // 15 points at 96 dpi
        QTRY_VERIFY_WITH_TIMEOUT(fx.screen().LPAN->isHidden(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!fx.screen().LPAN->isHidden(), 1000);
    }

    void anAccountMissingFromTheClientMaster()
    {
        db::Database& d = fx.db->db();
        // Removes the client-master row so the lookup raises the verification box.
        d.exec("DELETE FROM CLIENT WHERE CLIENT = 'A100'");
        fx.lookUp("A100");
        QCOMPARE(fx.boxes(), (QList<Message>{{"CLIENT DOES NOT EXIST IN CLIENT MASTER", vbOKOnly, "CLIENT VERIFICATION"}}));
        QVERIFY(fx.screen().isVisible());
        // The balances still load without the master. The brokerage title stays empty, POA keeps
        // its caption and every brokerage button stays enabled.
        QCOMPARE(label("LNCD")->text(), QStringLiteral("DR"));
        QCOMPARE(fx.screen().LBRK->text(), QString());
        QCOMPARE(label("POA")->text(), QStringLiteral("POA"));
        for (const auto& s : clientinfo::kBrokerageSegments)
            QVERIFY(fx.screen().ctl<QPushButton>(s.button)->isEnabled());
    }

    // The ledger keys: the segment of the ledger, then the ledger of the account on the screen.
    void lettersOpenTheLedgers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("segment");
        QTest::newRow("N") << int(Qt::Key_N) << 0 << "CM";
        QTest::newRow("B") << int(Qt::Key_B) << 0 << "BM";
        QTest::newRow("F") << int(Qt::Key_F) << 0 << "FO";
        QTest::newRow("E") << int(Qt::Key_E) << 0 << "BF";
        QTest::newRow("C") << int(Qt::Key_C) << 0 << "FOC";
        QTest::newRow("M") << int(Qt::Key_M) << 0 << "MCX";
        QTest::newRow("Shift+N") << int(Qt::Key_N) << int(Qt::ShiftModifier) << "CM";
        QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << "BM";
    }
    void lettersOpenTheLedgers()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, segment);
        // The account is entered in lower case, yet the ledger request and the expected text use
        // upper case.
        open("l500");
        test::key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(lastLedger(), segment + " L500");
        QVERIFY(fx.boxes().isEmpty());
        // Opening a ledger also stores its segment as the working segment code.
        QCOMPARE(workingState().SegCode, segment);
        QVERIFY(fx.screen().isLoaded()); // the screen stays behind the ledger
    }

    void aLinkLabelClickOpensItsLedger()
    {
        open("L500");
        // BSE F&O has no clickable link, so clicking Label7 leaves the request empty.
        test::click(label("Label7")); // the BSE F&O ledger opens by key only
        QCOMPARE(lastLedger(), QString());
        test::click(label("MLGR"));
        QCOMPARE(lastLedger(), QStringLiteral("MCX L500"));
    }

    void aLedgerLinkWithoutAnAccountDoesNothing()
    {
        // Seeds a client with an empty account so the screen can be opened with no account number.
        fx.db->insert("CLIENT", {{"BRAN_CODE", 12.0}, {"CLIENT", ""}, {"CLIENTDES", "NO NUMBER"}});
        fx.lookUp("");
        QVERIFY(fx.screen().isVisible());
        QVERIFY(test::activate(fx.screen().root()));
        fx.seam->clear(); // the entry's "NEW CLIENT" box
        QCOMPARE(fx.screen().LACNO->text(), QString());
        test::key(Qt::Key_N);
        QCOMPARE(lastLedger(), QString());
        QVERIFY(fx.boxes().isEmpty());
        // The empty account stops the ledger, and the working segment code stays at MCX as the
        // load left it.
        QCOMPARE(workingState().SegCode, QStringLiteral("MCX"));
    }

    void digitsTurnTheDepositoryTabs()
    {
        open("a100");
        // Digits 1 to 3 pick inner depository tabs 0 to 2, the same with or without the keypad
        // modifier.
        test::key(Qt::Key_3);
        QCOMPARE(fx.screen().SSTab1->currentIndex(), 2);
        test::key(Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(fx.screen().SSTab1->currentIndex(), 1);
        test::key(Qt::Key_1);
        QCOMPARE(fx.screen().SSTab1->currentIndex(), 0);
        QCOMPARE(fx.screen().SSTab->currentIndex(), 0); // the outer tab stays
        test::key(Qt::Key_K, Qt::AltModifier);
        QCOMPARE(fx.screen().SSTab->currentIndex(), 2);
        test::key(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(fx.screen().SSTab->currentIndex(), 1);
    }

    // S, O and K turn the outer tabs only with Alt; alone they do nothing.
    void outerTabsTurnWithAltOnly()
    {
        open("a100");
        for (const Qt::Key k : {Qt::Key_O, Qt::Key_K}) {
            test::key(k);
            QCOMPARE(fx.screen().SSTab->currentIndex(), 0);
        }
        test::key(Qt::Key_K, Qt::AltModifier);
        QCOMPARE(fx.screen().SSTab->currentIndex(), 2);
        test::key(Qt::Key_S);
        QCOMPARE(fx.screen().SSTab->currentIndex(), 2);
        test::key(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(fx.screen().SSTab->currentIndex(), 0);
        QCOMPARE(fx.screen().SSTab1->currentIndex(), 0);
        QCOMPARE(lastLedger(), QString());
        QVERIFY(fx.boxes().isEmpty());
    }

    // Keys 4 to 9 run the brokerage panels, also for a segment whose button the load disabled.
    void digitsRunTheBrokeragePanels_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("options");
        QTest::addColumn<QString>("futures");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("4 NSE") << int(Qt::Key_4) << 0 << "NSE BROKERAGE" << "" << false << ""
                               << QStringList{"txtNRoundFlag", "txtNTurnOver", "txtNMinDelChg", "txtNfsqper",
                                              "txtNffprate", "txtNffsrate", "txtNffsqrate"};
        QTest::newRow("6 NSE FO") << int(Qt::Key_6) << 0 << "NSE FO BROKERAGE" << "" << true << "FUTURES"
                                  << QStringList{"txtNRoundBy", "txtNTurnOverChg", "txtNDeliChg", "txtNMinDelChg",
                                                 "txtNMinBrok", "txtNffprate", "txtNffsrate", "txtNffsqrate",
                                                 "txtNfsqperO", "txtNffprateO", "txtNffsrateO"};
        QTest::newRow("keypad 5 BSE") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "BSE BROKERAGE"
                                      << "Client Not Found in BSE,Please Check!!!" << false << "" << QStringList{};
        QTest::newRow("9 MCX") << int(Qt::Key_9) << 0 << "MCX BROKERAGE" << "Client Not Found in MCX,Please Check!!!"
                               << false << "" << QStringList{};
    }
    void digitsRunTheBrokeragePanels()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, options);
        QFETCH(QString, futures);
        QFETCH(QStringList, hidden);
        open("a100");
        auto& s = fx.screen();
        // The load disables CMDB because BSE has no rates, yet the key still runs the panel and
        // raises the box.
        QVERIFY(!s.ctl<QPushButton>("CMDB")->isEnabled()); // no BSE rates: disabled by the load
        test::key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(s.LBRK->text(), title);
        if (!message.isEmpty()) {
            QCOMPARE(fx.boxes(), (QList<Message>{{message, vbCritical, "Client Not Found"}}));
            for (const auto& b : clientinfo::kBrokerageBoxes)
                QCOMPARE(s.ctl<QLineEdit>(b.box)->text(), QString());
            return;
        }
        QVERIFY(fx.boxes().isEmpty());
        // The options frame shows only for NSE F&O, and only that panel titles the futures frame
        // "FUTURES".
        QCOMPARE(!s.ctl<QGroupBox>("FRMFO")->isHidden(), options);
        QCOMPARE(s.ctl<QGroupBox>("FRMFF")->title(), futures);
        for (const auto& b : clientinfo::kBrokerageBoxes) {
            const bool shown = !hidden.contains(QLatin1String(b.box));
            // Futures-only boxes are checked only when the options frame is shown.
            if (!b.futuresOnly || options) {
                QCOMPARE(s.ctl<QLineEdit>(b.box)->isHidden(), !shown);
                QCOMPARE(s.ctl<QLabel>(b.label)->isHidden(), !shown);
            }
        }
    }

    void rAndItsModifiersReturn_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("R") << 0;
        QTest::newRow("Alt+R") << int(Qt::AltModifier);
        QTest::newRow("Ctrl+R") << int(Qt::ControlModifier);
    }
    // R returns to the entry with or without Alt or Ctrl, and the upper-cased account is kept in
    // the field.
    void rAndItsModifiersReturn()
    {
        QFETCH(int, modifiers);
        open("a100");
        test::key(Qt::Key_R, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!fx.screen().isLoaded());
        QVERIFY(fx.entry().isVisible());
        QCOMPARE(fx.entry().TXTACNO->text(), QStringLiteral("A100"));
    }

    void gOpensTheMarginSummary()
    {
        open("a100");
        // Alt+G opens the margin summary for the account on screen. The screen stays loaded
        // beneath it.
        test::key(Qt::Key_G, Qt::AltModifier);
        auto& margin = forms::form<clientinfo::MarginWindow>();
        QVERIFY(margin.isVisible());
        QCOMPARE(margin.txtclient->text(), QStringLiteral("A100"));
        QCOMPARE(margin.caption(), QStringLiteral("Fas with Margin   - Client : A100 : ASHA RAO"));
        QVERIFY(fx.screen().isLoaded());
    }

    void enterMovesTheFocusOn()
    {
        open("a100");
        // Return on CMDRETURN moves the focus on to CMDM and does not press the button, so the
        // screen stays loaded.
        QVERIFY(test::focus(fx.screen().ctl<QPushButton>("CMDRETURN")));
        test::key(Qt::Key_Return);
        QCOMPARE(test::focusedName(), QStringLiteral("CMDM"));
        QVERIFY(fx.screen().isLoaded());
    }

    void f2ShowsTheHoldingsModal()
    {
        open("a100");
        QString caption, stamp;
        int rows = -1;
        bool modal = false;
        // F2 shows the holdings window modally, so test::key does not return while it is open. The
        // zero-delay timer runs inside that modal loop, reads the window and then clicks Command2
        // so the key press can return.
        QTimer::singleShot(0, [&] {
            auto& h = forms::form<clientinfo::HoldingWindow>();
            caption = h.caption();
            stamp = h.Frame1->title();
            rows = h.msflexView->rows();
            modal = h.isVisible();
            h.Command2_Click();
        });
        test::key(Qt::Key_F2);
        QVERIFY(modal);
        // The caption carries the client id from the client master's CLIENT_ID.
        QCOMPARE(caption, QStringLiteral("Holding - 10000001"));
        QCOMPARE(stamp, QStringLiteral("Holding as On Date->28/03/2025 Time->18:05:00"));
        QCOMPARE(rows, 2);
        QVERIFY(fx.boxes().isEmpty());
    }

    void f3UsesTheBseDematAccount()
    {
        open("a100");
        // F3 does not open the holdings window; it raises an information box naming the only DP id
        // with holdings.
        test::key(Qt::Key_F3);
        QCOMPARE(fx.boxes(),
                 (QList<Message>{{"Holding Available For Only IN904217", vbInformation, "Holding Not Available"}}));
        QVERIFY(!forms::form<clientinfo::HoldingWindow>().isLoaded());
    }

    void escapeReturnsWithAnEmptyField()
    {
        open("a100");
        // Escape, unlike R, returns with the account field empty and the focus on it.
        test::key(Qt::Key_Escape);
        QVERIFY(!fx.screen().isLoaded());
        QVERIFY(fx.entry().isVisible());
        QCOMPARE(fx.entry().TXTACNO->text(), QString());
        QCOMPARE(test::focusedName(), QStringLiteral("TXTACNO"));
    }

    void otherKeysDoNothing()
    {
        open("a100");
        // Keys the screen does not handle leave it open, with no ledger and no box.
        test::key(Qt::Key_X);
        test::key(Qt::Key_Down);
        QVERIFY(fx.screen().isVisible());
        QCOMPARE(lastLedger(), QString());
        QVERIFY(fx.boxes().isEmpty());
    }
};

QTEST_MAIN(ClientScreenTest)
#include "client_screen_qtest.moc"
