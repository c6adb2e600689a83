// The ledger text window (FRMILED): the ledger file of the ledger window's path, scrolled to
// its first closing balance; Esc closes it and changes nothing.
#include "ReportsWindowFixture.h"

#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/LedgerTextWindow.h"

#include <QtTest>

using namespace vantora;
using reports::LedgerRequestWindow;
using reports::LedgerTextWindow;

class LedgerTextTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ReportsWindows> fx;

private slots:
    // Each test gets a new ReportsWindows fixture, and cleanup drops it, so no window or file
    // carries over between tests.
    void init() { fx = std::make_unique<test::ReportsWindows>(); }
    void cleanup() { fx.reset(); }

    void showsTheLedgerFileAtItsFirstClosingBalance()
    {
        fx->openCase("fo_carried_over_pages", "FO");
        auto& ledger = forms::form<LedgerRequestWindow>();
        ledger.PERIODFROM->setValue(QDate(2024, 4, 1));
        ledger.date2->setValue(QDate(2025, 3, 31));
        // The request writes FOLEDGER.TXT for FO1001 over the dates set on the ledger window.
        reports::requestLedger(QStringLiteral("FO1001"));
        // The bytes read before the text window opens let the test prove later that closing it
        // left the file untouched.
        const QByteArray before = test::fileBytes(fx->home->path("FOLEDGER.TXT"));
        QVERIFY(!before.isEmpty());

        auto& text = forms::form<LedgerTextWindow>();
        QVERIFY(test::showForm(text));
        // The window opens with its cursor selecting the first closing balance, and the text holds
        // only one.
        QCOMPARE(text.NTXTL->textCursor().selectedText(), QStringLiteral("CLOSING BALANCE"));
        QCOMPARE(text.NTXTL->toPlainText().count(QStringLiteral("CLOSING BALANCE")), 1);
        QVERIFY(text.NTXTL->toPlainText().startsWith(QStringLiteral("\n\n                VANTORA STOCKS PVT LTD. - FUTURE")));
        QVERIFY(text.NTXTL->isReadOnly());
        QCOMPARE(text.NTXTL->font().family(), forms::installedFamily(QStringLiteral("Courier New")));

        QVERIFY(test::focus(text.NTXTL()));
        // Esc unloads only the text window; the ledger window stays loaded.
        test::key(Qt::Key_Escape);
        QVERIFY(!text.isLoaded());
        QCOMPARE(test::fileBytes(fx->home->path("FOLEDGER.TXT")), before);
        QVERIFY(ledger.isLoaded());
    }

    void aMissingLedgerFileIsSaid()
    {
        // With no ledger run there is no CMLEDGER.TXT, so showing the window gives one message box
        // naming that file and an empty text.
        fx->openEmpty("CM");
        auto& text = forms::form<LedgerTextWindow>();
        QVERIFY(test::showForm(text));
        QCOMPARE(fx->seam->boxes().size(), 1);
        QVERIFY(fx->boxes()[0].contains(QStringLiteral("CMLEDGER.TXT")));
        QVERIFY(text.NTXTL->toPlainText().isEmpty());
    }
};

QTEST_MAIN(LedgerTextTest)
#include "ledger_text_qtest.moc"
