// The ledger grid, the voucher view and the bill view driven by keys on the small hand-made
// branch: the grid's starting cell and balances, the narration tooltip, Enter to a voucher or a
// bill, the tax lines opened and closed, every Enter and every request shown afresh, PRINT FILE
// with its question and PRINT FILE VIEW.
#include "StubPrint.h"
#include "ViewsCase.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "reports/list/ReportList.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/LedgerGridWindow.h"
#include "reports/windows/ReportViewerWindow.h"
#include "reports/windows/ReportsForms.h"
#include "reports/windows/VoucherWindow.h"

#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QtTest>

using namespace vantora;
using namespace vantora::reports;

namespace {

QList<int> hiddenRows(forms::Grid* grid)
{
    QList<int> rows;
    for (int r = 0; r < grid->rows(); ++r)
        if (grid->isRowHidden(r))
            rows << r;
    return rows;
}

void keys(Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        test::key(key);
}

class LedgerViewsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WindowHome> home;
    std::unique_ptr<forms::MsgBoxSeam> boxes;

    LedgerRequest request(const QString& segCode = QStringLiteral("CM"))
    {
        return test::aprilRequest(*home, QStringLiteral("C001"), segCode);
    }

    // The ledger request, then the grid shown and active.
    LedgerGridWindow& openLedger(const LedgerRequest& r)
    {
        runLedgerRequest(workingState().BranchConn, r);
        auto& w = forms::form<LedgerGridWindow>();
        w.showLedger(r);
        test::activate(w.root());
        test::focus(w.MSFlexGrid1);
        return w;
    }

    // Enter on the ledger's current row, then the window it opened made active.
    template <class W>
    W& enterTo(LedgerGridWindow& ledger)
    {
        test::activate(ledger.root());
        test::focus(ledger.MSFlexGrid1);
        test::key(Qt::Key_Return);
        auto& w = forms::form<W>();
        test::activate(w.root());
        return w;
    }

private slots:
    void init()
    {
        home = std::make_unique<test::WindowHome>();
        boxes = std::make_unique<forms::MsgBoxSeam>();
        registerReportsForms();
        workingState().replaceBranchConn(test::makeViewsDatabase(home->data() + QStringLiteral("/VANT012.mdb")));
        workingState().SegCode = QStringLiteral("CM");
    }
    void cleanup()
    {
        forms::resetForTests();
        workingState().closeBranchConn();
        boxes.reset();
        home.reset();
    }

    void gridStartsOnItsLastRowBesideItsBalances()
    {
        auto& w = openLedger(request());
        forms::Grid* g = w.MSFlexGrid1;
        QCOMPARE(w.caption(), QStringLiteral("VIEW LEDGER"));
        QCOMPARE(g->rows(), 13);
        QCOMPARE(g->row(), 12);
        QCOMPARE(g->col(), 0);
        QCOMPARE(test::focused(), g);
        QCOMPARE(w.Label1->text(),
                 QStringLiteral("LEDGER ACCOUNT : C001   RAVI KUMAR    PERIOD FROM   01/04/2025   TO   30/04/2025"));
        QVERIFY(!w.OC->isHidden());
        QVERIFY(w.OD->isHidden());
        QCOMPARE(w.OC->text().trimmed(), QStringLiteral("1,000.00 Cr"));
        QCOMPARE(w.cb->text(), QStringLiteral("Dr   CLOSING BALANCE"));
        QCOMPARE(w.cb->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(w.TXTCBD->text().trimmed(), QStringLiteral("250.25  Dr"));
        QVERIFY(w.TXTCBC->isHidden());
        QCOMPARE(g->text(10, 2), QStringLiteral("Dr   CLOSING BALANCE"));

        // The tooltip is empty until a line is entered, follows the lines and stays on the
        // opening and summary rows.
        QCOMPARE(g->toolTip(), QString());
        keys(Qt::Key_Up, 4);
        QCOMPARE(g->row(), 8);
        QCOMPARE(g->toolTip(), QString());
        test::key(Qt::Key_Up);
        QCOMPARE(g->toolTip(), QStringLiteral("2025071 N         NSE BILL 25-04-2025"));
        keys(Qt::Key_Up, 7);
        QCOMPARE(g->row(), 0);
        QCOMPARE(g->toolTip(), QStringLiteral("2025067 N         NSE BILL 02-04-2025  CONTRACT NO 25000001"));
        test::key(Qt::Key_Escape);
        QVERIFY(!w.isLoaded());
    }

    void enterOpensTheVoucherOfARow()
    {
        auto& ledger = openLedger(request());
        keys(Qt::Key_Up, 10);
        QCOMPARE(ledger.MSFlexGrid1->row(), 2);
        auto& v = enterTo<VoucherWindow>(ledger);
        QVERIFY(v.isVisible());
        QCOMPARE(v.caption(), QStringLiteral("VIEW JV"));
        QCOMPARE(v.MSF1->rows(), 5);
        QCOMPARE(v.MSF1->text(3, 2), QStringLiteral("HDFC ANDHERI"));
        QCOMPARE(v.MSF1->row(), 0);
        QCOMPARE(test::focused(), v.MSF1.get());
        test::key(Qt::Key_Return); // Enter moves on, as Tab does
        QCOMPARE(test::focusedName(), QStringLiteral("CMDX"));
        test::key(Qt::Key_Escape);
        QVERIFY(!v.isLoaded());

        // A lower-case "bill" is no bill: its voucher opens.
        test::activate(ledger.root());
        test::focus(ledger.MSFlexGrid1);
        keys(Qt::Key_Down, 3);
        QCOMPARE(ledger.MSFlexGrid1->row(), 5);
        auto& again = enterTo<VoucherWindow>(ledger);
        QCOMPARE(again.MSF1->text(0, 1), QStringLiteral("105"));
        QVERIFY(!forms::loadedWindow(win::FrmBill));
        test::key(Qt::Key_X, Qt::AltModifier); // E&XIT
        QVERIFY(!again.isLoaded());
        QVERIFY(boxes->texts().isEmpty());
    }

    void rowsWithoutAVoucherSayRecordNotFound()
    {
        auto& ledger = openLedger(request());
        for (int row : {12, 9, 0}) {
            ledger.MSFlexGrid1->setCurrent(row, 0);
            test::key(Qt::Key_Return);
            QCOMPARE(boxes->texts(), QStringList{QStringLiteral("RECORD NOT FOUND")});
            boxes->clear();
        }
        QVERIFY(!forms::loadedWindow(win::FRMVJV));
        QVERIFY(!forms::loadedWindow(win::FrmBill));
    }

    static void headsStandOverTheirColumns(BillWindow& b)
    {
        forms::Grid* t = b.msflexView;
        const QList<forms::HeadStrip::Head> heads = b.LB->heads();
        QCOMPARE(heads.size(), t->cols());
        for (int c = 0; c < t->cols(); ++c) {
            const forms::HeadStrip::Head& h = heads[c];
            QCOMPARE(h.text, TradeTable::stripHeads()[c]);
            const int left = t->viewport()->mapToGlobal(QPoint(t->columnViewportPosition(c), 0)).x();
            const QRect head(b.LB->mapToGlobal(h.rect.topLeft()), h.rect.size());
            QVERIFY2(head.left() >= left && head.right() < left + t->columnWidth(c), qPrintable(h.text));
            const QSize text = b.LB->fontMetrics().size(Qt::TextShowMnemonic, h.text);
            QVERIFY2(text.width() <= h.rect.width(), qPrintable(h.text));
            QCOMPARE(h.align & Qt::AlignHorizontal_Mask, TradeTable::columns()[c].align & Qt::AlignHorizontal_Mask);
        }
    }

    // The bill has a fixed single border: no minimize or maximize button, a size that no edge
    // can change, and maximising leaves it as it is.
    void theBillsFrameIsFixed()
    {
        auto& ledger = openLedger(request());
        keys(Qt::Key_Up, 11);
        auto& b = enterTo<BillWindow>(ledger);
        QWidget* frame = b.root();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame->parentWidget()))
            frame = sub;
        QVERIFY(!(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QSize size = frame->size();
        QCOMPARE(frame->minimumSize(), size);
        QCOMPARE(frame->maximumSize(), size);
        frame->showMaximized();
        QCOMPARE(frame->size(), size);
    }

    void billOpensCollapsedToItsTaxLines()
    {
        auto& ledger = openLedger(request());
        keys(Qt::Key_Up, 11);
        QCOMPARE(ledger.MSFlexGrid1->row(), 1);
        auto& b = enterTo<BillWindow>(ledger);
        QCOMPARE(b.caption(), QStringLiteral("Bill View"));
        QCOMPARE(b.txtClient->text(), QStringLiteral("C001"));
        QCOMPARE(b.txtSettlno->text(), QStringLiteral("2025067"));
        QCOMPARE(b.txtSettlType->text(), QStringLiteral("N"));
        QCOMPARE(b.txtContNo->text(), QStringLiteral("25000001"));
        QCOMPARE(b.txtDate->text(), QStringLiteral("02/04/2025"));
        QCOMPARE(b.lblcrrs->text(), QStringLiteral("6986.00"));
        QCOMPARE(b.lbldrrs->text(), QStringLiteral("22534.26"));
        QCOMPARE(b.lblcrrs1->text(), QStringLiteral("6986.00"));
        QCOMPARE(b.lbldrrs1->text(), QStringLiteral("22549.26"));
        QCOMPARE(b.lblRound->text(), QStringLiteral("ROUND OFF"));
        QCOMPARE(b.lblRounrs->text(), QStringLiteral("0.30"));
        QCOMPARE(b.lbldue->text(), QStringLiteral("NET AMOUNT PAYABLE BY YOU"));
        QCOMPARE(b.lblduers->text(), QStringLiteral("15563.00"));
        QCOMPARE(b.LB->text(), TradeTable::headStrip());
        QCOMPARE(b.msfClient->text(1, 1), QStringLiteral("12 MG ROAD,ANDHERI WEST"));
        QCOMPARE(b.msfBillsum->text(0, 2), QStringLiteral("29508.50"));
        QCOMPARE(b.MSFlexGrid1->rows(), 1);
        QCOMPARE(b.SSTab1->currentIndex(), 0);

        forms::Grid* t = b.msflexView;
        QCOMPARE(t->rows(), 5);
        QVERIFY(t->horizontalHeader()->isHidden());
        QCOMPARE(hiddenRows(t), (QList<int>{0, 1, 3}));
        QCOMPARE(t->row(), 2);
        QCOMPARE(test::focused(), t);

        test::key(Qt::Key_Return); // the INFY trades above their tax line
        QCOMPARE(hiddenRows(t), (QList<int>{3}));
        QCOMPARE(t->row(), 0);
        test::key(Qt::Key_Down);
        test::key(Qt::Key_Return); // on a trade: nothing
        QCOMPARE(hiddenRows(t), (QList<int>{3}));
        test::type(QStringLiteral("a")); // any other key closes them again
        QCOMPARE(hiddenRows(t), (QList<int>{0, 1, 3}));
        QCOMPARE(t->row(), 2);
        test::key(Qt::Key_Down);
        QCOMPARE(t->row(), 4);
        test::key(Qt::Key_Return);
        QCOMPARE(hiddenRows(t), (QList<int>{0, 1}));
        QCOMPARE(t->row(), 3);
        test::key(Qt::Key_Escape);
        QCOMPARE(hiddenRows(t), (QList<int>{0, 1, 3}));

        // A click on a tax line acts as Enter.
        const QRect cell = t->visualRect(t->model()->index(2, 4));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(hiddenRows(t), (QList<int>{3}));

        // Each head of the strip stands over its own column of figures, aligned as they are; the
        // net amount's wording ends before its figure.
        headsStandOverTheirColumns(b);
        t->setColumnWidthTwips(0, 2400); // a wider column of order numbers moves every head after it
        headsStandOverTheirColumns(b);
        QVERIFY(b.lbldue->fontMetrics().horizontalAdvance(b.lbldue->text()) <= b.lbldue->contentsRect().width());
        QVERIFY(b.lbldue->geometry().right() < b.lblduers->geometry().left());
        QVERIFY(b.lblRound->geometry().right() < b.lblRounrs->geometry().left());

        // Backspace closes the view, also from a header field.
        test::focus(b.txtSettlno);
        test::key(Qt::Key_Backspace);
        QVERIFY(!b.isLoaded());
        QVERIFY(boxes->texts().isEmpty());
    }

    // Each Enter shows the current row's voucher or bill, also while the view is open, and
    // nothing of the bill before stays; View builds the bill of the ledger's current row.
    void everyEnterShowsItsOwnRow()
    {
        auto& ledger = openLedger(request());
        ledger.MSFlexGrid1->setCurrent(2, 0);
        auto& v = enterTo<VoucherWindow>(ledger);
        QCOMPARE(v.MSF1->rows(), 5);
        ledger.MSFlexGrid1->setCurrent(3, 0);
        enterTo<VoucherWindow>(ledger);
        QCOMPARE(v.MSF1->rows(), 2); // the line and its narration
        QCOMPARE(v.MSF1->text(0, 1), QStringLiteral("103"));

        ledger.MSFlexGrid1->setCurrent(1, 0);
        auto& b = enterTo<BillWindow>(ledger);
        QCOMPARE(b.txtSettlno->text(), QStringLiteral("2025067"));
        ledger.MSFlexGrid1->setCurrent(7, 0);
        enterTo<BillWindow>(ledger);
        QCOMPARE(b.txtSettlno->text(), QStringLiteral("2025071"));
        QCOMPARE(b.msflexView->rows(), 1);
        QCOMPARE(hiddenRows(b.msflexView), QList<int>{0});
        QCOMPARE(b.lblcrrs->text(), QStringLiteral("0.00")); // no tax lines: 0
        QCOMPARE(b.lbldrrs->text(), QStringLiteral("0.00"));
        for (QString text : {b.txtContNo->text(), b.txtDate->text()})
            QCOMPARE(text, QString());
        // No summary: the labels it fills show their caption until a bill fills them.
        for (QString text : {b.lbldrrs1->text(), b.lblcrrs1->text(), b.lblRound->text(), b.lblduers->text()})
            QCOMPARE(text, QStringLiteral("Date "));
        QCOMPARE(b.msfBillsum->rows(), 0);
        QCOMPARE(b.MSFlexGrid1->rows(), 0);

        ledger.MSFlexGrid1->setCurrent(1, 0);
        test::activate(b.root());
        test::key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(b.txtSettlno->text(), QStringLiteral("2025067"));
        QCOMPARE(b.msflexView->rows(), 5);

        // A second request shows its own account and segment in the open grid.
        LedgerRequest bse = request(QStringLiteral("BM"));
        bse.path = home->path(QStringLiteral("BMLEDGER.TXT"));
        runLedgerRequest(workingState().BranchConn, bse);
        ledger.showLedger(bse);
        QCOMPARE(ledger.MSFlexGrid1->rows(), 7);
        QCOMPARE(ledger.MSFlexGrid1->text(1, 1), QStringLiteral("101"));
        QCOMPARE(ledger.request().path, bse.path);
        QVERIFY(boxes->texts().isEmpty());
    }

    void emptyResultShowsAnEmptyGridAndAMessage()
    {
        LedgerRequest june = request();
        june.from = QDate(2025, 6, 1);
        june.to = QDate(2025, 6, 30);
        auto& w = openLedger(june);
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("DATA NOT FOUND")});
        QCOMPARE(w.MSFlexGrid1->rows(), 0);
        QCOMPARE(w.Label1->text(), QString());
        boxes->clear();
        test::key(Qt::Key_Return);
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("RECORD NOT FOUND")});
    }

    void printAsksThenPrintsTheLedgerFile()
    {
        test::StubPrint stub;
        home->write(QStringLiteral("Settings.ini"), "[commands]\nprint=" + stub.command().toUtf8() + "\n");
        const LedgerRequest r = request();
        auto& w = openLedger(r);
        boxes->answer(7); // No: nothing printed
        test::key(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(boxes->boxes().size(), 1);
        const forms::MsgBoxCall question = boxes->boxes().front();
        QCOMPARE(question.text, QStringLiteral(" If CPI is not Set Press {NO} or Press {Yes} to Print file "));
        QCOMPARE(question.style, 4);
        QCOMPARE(question.title, QStringLiteral("Print"));
        QTest::qWait(100);
        QVERIFY(!stub.ran());

        boxes->answer(6);
        test::key(Qt::Key_P, Qt::AltModifier);
        QFile file(r.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QTRY_COMPARE(stub.printedBytes(), bytes); // the stub writes its arguments first, then the bytes
        QCOMPARE(stub.arguments().last(), r.path);

        // A file that is gone is a message, not a silent failure.
        QVERIFY(QFile::remove(r.path));
        boxes->clear();
        boxes->answer(6);
        test::activate(w.root());
        test::key(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(boxes->texts().size(), 2);
        QVERIFY2(boxes->texts().last().startsWith(QStringLiteral("Nothing printed")), qPrintable(boxes->texts().last()));
    }

    // The ledger goes into the report list and the viewer shows it, also when the viewer is
    // open already with an earlier ledger.
    void printFileViewShowsTheLedgerInTheViewer()
    {
        const LedgerRequest cm = request();
        auto& ledger = openLedger(cm);
        QVERIFY(readReportList().isEmpty());
        test::key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(readReportList(), QStringList{cm.path});
        auto* viewer = qobject_cast<ReportViewerWindow*>(forms::loadedWindow(win::frmReportViewer));
        QVERIFY(viewer);
        QVERIFY(viewer->caption().contains(cm.path));
        QVERIFY(viewer->wb1->toPlainText().contains(QStringLiteral("RAVI KUMAR")));

        LedgerRequest bse = request(QStringLiteral("BM"));
        bse.path = home->path(QStringLiteral("BMLEDGER.TXT"));
        runLedgerRequest(workingState().BranchConn, bse);
        ledger.showLedger(bse);
        test::activate(ledger.root());
        test::key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(readReportList(), (QStringList{cm.path, bse.path}));
        viewer = qobject_cast<ReportViewerWindow*>(forms::loadedWindow(win::frmReportViewer));
        QVERIFY(viewer);
        QVERIFY(viewer->caption().contains(bse.path));
        QVERIFY(boxes->texts().isEmpty());
    }
};

} // namespace

QTEST_MAIN(LedgerViewsTest)
#include "ledger_views_qtest.moc"
