// The balance-with-margin summary: found and not-found runs, colours, and its drill-downs.
#include "ClientWindowFixture.h"

#include "clientinfo/windows/MarginWindow.h"
#include "clientinfo/windows/QueryWindows.h"

#include <QImage>
#include <QLabel>

using namespace vantora;
using clientinfo::MarginWindow;
using test::ClientWindowFixture;

namespace {

// Every helper below looks a control up by object name on the MarginWindow that forms::form
// returns, so a misspelt name fails inside the helper rather than in the test.
MarginWindow& margin()
{
    return forms::form<MarginWindow>();
}

// Returns the label's text as shown: the NSE and NCDEX figures come back padded to a fixed width,
// which is why most checks trim them and the lblFoBal checks compare the padded string.
QString text(const char* name)
{
    return margin().ctl<QLabel>(name)->text();
}

// The Window colour is the label's background, the blue or red behind an Excess or Shortage.
QColor back(const char* name)
{
    return margin().ctl<QLabel>(name)->palette().color(QPalette::Window);
}

// The WindowText colour is the label's text colour, compared against kWhite for the tags and the
// net figure.
QColor fore(const char* name)
{
    return margin().ctl<QLabel>(name)->palette().color(QPalette::WindowText);
}

bool enabled(const char* name)
{
    return margin().ctl<QPushButton>(name)->isEnabled();
}

// Colours are compared with QCOMPARE against these exact values, so a shade off by one channel
// fails.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

} // namespace

// Each slot starts from init's state: account entry open, client A100 looked up, and the summary
// opened by its key with no boxes recorded.
class MarginTest : public QObject {
    Q_OBJECT

    ClientWindowFixture fx;

    // Types a code into the summary's field and presses Enter.
    void runFor(const QString& code)
    {
        // A failed QVERIFY here returns only from runFor; the failure is still recorded, but the
        // calling slot goes on to its own checks.
        QVERIFY(test::focus(margin().txtclient));
        test::type(code);
        test::key(Qt::Key_Return);
    }

private slots:
    // The order matters: the account screen must have A100 loaded and be active before G opens the
    // summary for that client.
    void init()
    {
        fx.setUp();
        QVERIFY(fx.openAccountEntry());
        fx.lookUp("A100");
        QVERIFY(test::activate(fx.screen().root()));
        test::key(Qt::Key_G);
        QVERIFY(margin().isVisible());
        QVERIFY(test::activate(margin().root()));
        // Boxes raised while opening are dropped so that each slot's fx.boxes() checks see only
        // what the slot itself caused.
        fx.seam->clear();
    }
    void cleanup() { fx.tearDown(); }

    void theClientsFiguresTagsAndColours()
    {
        QCOMPARE(margin().caption(), QStringLiteral("Fas with Margin   - Client : A100 : ASHA RAO"));
        // NSE F&O: grouped, 20 wide; an excess on blue.
        QCOMPARE(text("lblFoBal"), QStringLiteral("        12,34,567.50"));
        QCOMPARE(text("lblSecu").trimmed(), QStringLiteral("0.00"));
        QCOMPARE(text("lblTval").trimmed(), QStringLiteral("1,500.00"));
        // Net is balance plus security value less the margin figure: 12,34,567.50 + 0.00 −
        // 1,500.00 = 12,33,067.50, which is positive and so an excess.
        QCOMPARE(text("lblNetBal").trimmed(), QStringLiteral("12,33,067.50"));
        QCOMPARE(text("lbl2"), QStringLiteral("Excess   "));
        QCOMPARE(back("lbl2"), kBlue);
        QCOMPARE(back("lblNetBal"), kBlue);
        QCOMPARE(fore("lblNetBal"), kWhite);
        QCOMPARE(text("lblBilldate"), QStringLiteral("28/03/2025"));
        // BSE F&O: the plain form; its two margin columns as one figure; a net of 0 is an excess.
        QCOMPARE(text("lblFoBseBal"), QStringLiteral("100.00"));
        QCOMPARE(text("lblFoBseVal3"), QStringLiteral("100.00"));
        // 100.00 − 100.00 = 0.00, and a zero net still gets the Excess tag.
        QCOMPARE(text("lblFoBseNetBal"), QStringLiteral("0.00"));
        QCOMPARE(text("lblFoBse2"), QStringLiteral("Excess   "));
        // NCDEX: B of 10.01 against A of 10.00, a shortage on red.
        QCOMPARE(text("lblFocomTval").trimmed(), QStringLiteral("10.01"));
        // 10.00 − 10.01 = −0.01, which is below zero and so a shortage.
        QCOMPARE(text("lblFocomNetBal").trimmed(), QStringLiteral("-0.01"));
        QCOMPARE(text("lblFocom2"), QStringLiteral("Shortage "));
        QCOMPARE(back("lblFocom2"), kRed);
        QCOMPARE(back("lblFocomNetBal"), kRed);
        QCOMPARE(text("lblMCXBilldate"), QStringLiteral("25/03/2025"));
        // Buttons where the client has rows behind them.
        QVERIFY(enabled("cmdPosition"));
        QVERIFY(!enabled("cmdFoBse"));
        QVERIFY(!enabled("cmdMcx"));
        QVERIFY(!enabled("cmdBalFo"));
        QVERIFY(enabled("GlintButton8"));
        QVERIFY(!enabled("GlintButton9"));
        QVERIFY(enabled("GlintButton1"));
    }

    // The tags keep the title-bar text colour, white: they read on the blue and the red.
    void theTagsReadWhiteOnBlueAndRed()
    {
        // The tag texts are checked first so that the colour loop is known to run over labels that
        // are showing a tag.
        QCOMPARE(text("lbl2"), QStringLiteral("Excess   "));
        QCOMPARE(text("lblFocom2"), QStringLiteral("Shortage "));
        for (const char* tag : {"lbl2", "lblFoBse2", "lblFocom2", "lblMcx2"})
            QCOMPARE(fore(tag), kWhite);
    }

    // The NCDEX block's outline lies under the code's panel: a click in the box puts the caret
    // there, and what is typed then goes into it.
    void aClickInTheCodeBoxPutsTheCaretThere()
    {
        // Focus is moved away first so that only the click can bring it back to txtclient, and the
        // field is cleared so the typed code is its whole text.
        QVERIFY(test::focus(margin().ctl<QPushButton>("cmdPosition")));
        margin().txtclient->clear();
        test::click(margin().txtclient);
        QCOMPARE(test::focusedName(), QStringLiteral("txtclient"));
        test::type(QStringLiteral("A200"));
        QCOMPARE(margin().txtclient->text(), QStringLiteral("A200"));
    }

    // Each row gives what is typed, the expected box text, and the field's text afterwards, which
    // is trimmed and upper-cased with the apostrophe kept.
    void aCodeWithoutFiguresChangesOnlyTheCaption_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("unknown, lower case with blanks") << "  zz99 " << "Details Not Found for ZZ99" << "ZZ99";
        QTest::newRow("apostrophe") << "a'b" << "Details Not Found for A'B" << "A'B";
    }
    void aCodeWithoutFiguresChangesOnlyTheCaption()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, field);
        runFor(typed);
        QCOMPARE(fx.boxes(), QList<Message>{Message{message}});
        // Only the caption changes: the figures and buttons below still hold A100's values from
        // init.
        QCOMPARE(margin().caption(), QStringLiteral("Fas with Margin = NOT FOUND IN MASTER"));
        QCOMPARE(margin().txtclient->text(), field);
        QCOMPARE(margin().txtclient->selectedText(), field); // ready to be typed over
        QCOMPARE(text("lblFoBal"), QStringLiteral("        12,34,567.50"));
        QVERIFY(enabled("cmdPosition"));
    }

    void figuresThatCannotBeShownLeaveTheWindowAsItWas()
    {
        // With FCVAL4 NULL the figures cannot be shown; FOCURRBAL is set to 5 so that if the
        // window had been refilled, lblFoBal would no longer show A100's earlier figure.
        fx.db->db().exec("UPDATE DN_MAIN_FAS SET FCVAL4 = NULL, FOCURRBAL = 5");
        runFor("A100");
        QCOMPARE(fx.boxes().size(), 1);
        // The critical box names the NULL column.
        QCOMPARE(fx.boxes()[0].style, vbCritical);
        QVERIFY(fx.boxes()[0].text.contains("FCVAL4"));
        QCOMPARE(text("lblFoBal"), QStringLiteral("        12,34,567.50"));
        QCOMPARE(margin().caption(), QStringLiteral("Fas with Margin   - Client : A100 : ASHA RAO"));
    }

    void thePositionButtonOpensThePositionsByItsKey()
    {
        // Alt+P triggers the button through its mnemonic, not through a click.
        test::key(Qt::Key_P, Qt::AltModifier); // "View &Position"
        auto& w = forms::form<clientinfo::PositionWindow>();
        QVERIFY(w.isVisible());
        QCOMPARE(w.caption(), QStringLiteral("Position File - A100 - FO"));
        QCOMPARE(w.txtclient->text(), QStringLiteral("A100"));
        QCOMPARE(w.msflexView->rows(), 2);
        QCOMPARE(w.msflexView->text(0, 0), QStringLiteral("FUTIDX"));
        QCOMPARE(w.msflexView->text(1, 6), QStringLiteral("2.68"));
        QCOMPARE(w.leftTwips(), 0);
        // The positions window opens 400 twips below the summary's top, compared within one
        // pixel's worth of twips because positions are rounded to whole pixels.
        QVERIFY(qAbs(w.topTwips() - (margin().topTwips() + 400)) < forms::kTwipsPerPixel); // whole pixels
    }

    void theStockAndSecurityDrillDowns()
    {
        // GlintButton8 opens the NSE stock window, and its total and valuation date come from the
        // drill-down's query.
        test::click(margin().ctl<QPushButton>("GlintButton8"));
        auto& stock = forms::form<clientinfo::StockValueWindow>();
        QVERIFY(stock.isVisible());
        QCOMPARE(stock.caption(), QStringLiteral("Stock - NSE"));
        QCOMPARE(stock.Label1->text(), QStringLiteral("2455.00"));
        QCOMPARE(stock.DTPicker1->value(), QDate(2025, 3, 28));
        QCOMPARE(stock.msflexView->cols(), 7);

        margin().show(); // back in front of the stock window
        // The summary is activated again so that the click on lblSecu reaches it and not the stock
        // window.
        QVERIFY(test::activate(margin().root()));
        // The label lblSecu, not a button, opens the security window.
        test::click(margin().lblSecu);
        auto& security = forms::form<clientinfo::SecurityValueWindow>();
        QVERIFY(security.isVisible());
        QCOMPARE(security.caption(), QStringLiteral("Security Value"));
        QCOMPARE(security.Label1->text(), QStringLiteral("400.00"));
        QCOMPARE(security.msflexView->text(0, 1), QStringLiteral("GAMMA"));
        // Neither drill-down raised a box.
        QVERIFY(fx.boxes().isEmpty());
    }

    void theBlendBehindTheSummaryEndsInGrey()
    {
        // Grabbing the root paints it to an image, and column 1 samples the background gradient at
        // its top and bottom rows.
        const QImage image = margin().root()->grab().toImage();
        QCOMPARE(image.pixelColor(1, 0), QColor(200, 230, 255));
        QCOMPARE(image.pixelColor(1, image.height() - 1), QColor(210, 210, 210));
    }

    void escapeClosesTheSummary()
    {
        // Escape unloads the summary but leaves the account screen loaded.
        test::key(Qt::Key_Escape);
        QVERIFY(!margin().isLoaded());
        QVERIFY(fx.screen().isLoaded());
    }
};

QTEST_MAIN(MarginTest)
#include "margin_qtest.moc"
