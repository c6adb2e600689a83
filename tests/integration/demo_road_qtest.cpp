// The roads that scripts/demo.sh prints, walked by keys as a new user would walk them, on a
// generated branch: the login and the two downloads, the holding viewer beside the client
// screen's holdings, the ledger with its grid, voucher and bill, the balance lists with their
// search and statements, the combined statement, the transactions of a day, the client screen
// and the margin summary with its drill-downs. A road that the script prints and no test here
// walks is a road that may lead nowhere.
#include "ExpectedFile.h"
#include "GeneratedBranch.h"
#include "PlainMdiHost.h"
#include "ServedBranch.h"
#include "StubPrint.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "app/windows/BalanceReportMenu.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/MainMenu.h"
#include "app/windows/Program.h"
#include "app/windows/SegmentMenu.h"
#include "balances/windows/BalanceListWindow.h"
#include "balances/windows/BalanceStatementWindow.h"
#include "balances/windows/CombinedStatementWindow.h"
#include "balances/windows/DayDateWindow.h"
#include "balances/windows/DayViewWindow.h"
#include "branch/WorkingState.h"
#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoWindow.h"
#include "clientinfo/windows/MarginWindow.h"
#include "clientinfo/windows/QueryWindows.h"
#include "holdings/windows/ClientSearchWindow.h"
#include "platform/Db.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"
#include "program/ProgramWindows.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/LedgerGridWindow.h"
#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/ReportViewerWindow.h"
#include "reports/windows/VoucherWindow.h"
#include "samplegen/SampleBranch.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

using namespace vantora;

namespace {

// The branch of the demo, smaller: a busy account, bills, margins and holdings.
samplegen::SampleOptions demoBranch()
{
    samplegen::SampleOptions o;
    o.clients = 40;
    o.lines = 3000;
    o.busyLines = 300;
    return o;
}

QString dayTyped(samplegen::Day day)
{
    return QDate::fromString(QString::fromStdString(samplegen::isoDate(day)), Qt::ISODate).toString("dd/MM/yyyy");
}

// The holdings a grid shows, ISIN first: "ISIN|quantity|account type", sorted.
QStringList holdingsShown(const forms::Grid* grid, int qtyColumn, int typeColumn)
{
    QStringList rows;
    for (int r = 0; r < grid->rows(); ++r)
        rows << QStringLiteral("%1|%2|%3").arg(grid->text(r, 0).trimmed(),
                                               QString::number(grid->text(r, qtyColumn).toDouble()),
                                               grid->text(r, typeColumn).trimmed());
    rows.sort();
    return rows;
}

} // namespace

class DemoRoadTest : public QObject {
    Q_OBJECT

private:
    // A generated branch built into a fresh home and the program's windows registered, as a
    // download leaves them; openSegmentMenu() is FAS, FAS.
    struct Branch {
        test::PlainMdiHost mdi{QSize(1280, 1024)};
        test::WindowHome home;
        forms::MsgBoxSeam boxes;
        samplegen::SampleSummary generated;
        bool built = false;

        Branch()
        {
            registerProgram();
            mdi.install();
            generated = test::buildGeneratedBranch(home, demoBranch(), &built);
        }
        ~Branch() { workingState().closeBranchConn(); }
    };

    std::unique_ptr<Branch> b_;

    bool openSegmentMenu()
    {
        auto& segments = forms::form<app::SegmentMenu>();
        if (!test::showForm(segments))
            return false;
        b_->boxes.clear(); // the menu's version notice
        return workingState().BranchConn.isOpen();
    }
    QStringList boxes() const { return b_->boxes.texts(); }
    // Brings a window that is open to the front, as a click on it would.
    bool activate(forms::Form& f) { return f.isVisible() && test::showForm(f); }

private slots:
    void init()
    {
        b_ = std::make_unique<Branch>();
        QVERIFY(b_->built);
    }
    void cleanup() { b_.reset(); }

    // Balances: NSE, a list, Alt+S and the start of an account, Alt+C opens the ledger of the
    // account found; Enter in the search opens the account typed whole.
    void theListSearchFindsAnAccountAndClickOpensItsLedger_data()
    {
        QTest::addColumn<int>("listKey");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("runsAtOnce"); // the credit and debit lists leave it to the ledger window
        QTest::newRow("without nil, Alt+W") << int(Qt::Key_W) << win::A4WNB << true;
        QTest::newRow("credit, Alt+C") << int(Qt::Key_C) << win::A4CB << false;
        QTest::newRow("debit, Alt+D") << int(Qt::Key_D) << win::A4DB << false;
        QTest::newRow("all, Alt+A") << int(Qt::Key_A) << win::ACNO << true;
    }
    void theListSearchFindsAnAccountAndClickOpensItsLedger()
    {
        QFETCH(int, listKey);
        QFETCH(QString, window);
        QFETCH(bool, runsAtOnce);
        forms::registerFactory(QLatin1String(win::FRMLEDGRID), {}); // the ledger's file is enough here
        QVERIFY(openSegmentMenu());
        test::key(Qt::Key_N, Qt::AltModifier);
        auto& menu = forms::form<app::BalanceReportMenu>();
        QVERIFY(activate(menu));
        test::key(Qt::Key(listKey), Qt::AltModifier);
        auto* list = dynamic_cast<balances::BalanceListWindow*>(forms::formByName(window));
        QVERIFY(list && list->isVisible());
        QVERIFY(list->MSFlexGrid1->rows() > 2);

        // The start of the third account finds it (or an earlier one that starts alike).
        const QString account = list->MSFlexGrid1->text(2, 0).trimmed();
        const QString prefix = account.left(3).toLower();
        test::key(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(test::focusedName(), QStringLiteral("Text3"));
        test::type(prefix);
        QCOMPARE(boxes(), QStringList());
        const QString found = list->MSFlexGrid1->text(list->MSFlexGrid1->row(), 0).trimmed();
        QVERIFY2(found.startsWith(prefix, Qt::CaseInsensitive), qPrintable(found));

        test::key(Qt::Key_C, Qt::AltModifier);
        auto& ledger = forms::form<reports::LedgerRequestWindow>();
        QCOMPARE(ledger.Text1->text(), found);
        if (!runsAtOnce) {
            QVERIFY(activate(ledger));
            QCOMPARE(test::focusedName(), QStringLiteral("Text1"));
            test::key(Qt::Key_Return);
        }
        QCOMPARE(boxes(), QStringList());
        const QByteArray written = test::fileBytes(b_->home.path("CMLEDGER.TXT"));
        QVERIFY(written.contains(" END OF REPORT -- " + found.toLatin1()));

        // Enter in the search of a list opened afresh opens the account typed there: typed
        // whole, it is that account. Esc goes back to the balance menu.
        list->show();
        QVERIFY(activate(*list));
        test::key(Qt::Key_Escape);
        QVERIFY(!list->isLoaded());
        QVERIFY(activate(menu));
        test::key(Qt::Key(listKey), Qt::AltModifier);
        QVERIFY(activate(*list));
        test::key(Qt::Key_S, Qt::AltModifier);
        test::type(account);
        test::key(Qt::Key_Return);
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(ledger.Text1->text(), account);
    }

    // Ledger: NSE, INDIVIDUAL ACCOUNT, the busy account and Enter; in the grid Up and Down,
    // Enter on a voucher (Esc back), Enter on a BILL row (Enter on a tax line shows its trades,
    // a letter hides them, Backspace back); PRINT FILE VIEW and its print.
    void theLedgerGridOpensVouchersAndBillsAndPrints()
    {
        test::StubPrint printer;
        QSettings(AppSettings::path(), QSettings::IniFormat).setValue("commands/print", printer.command());
        const QString busy = QString::fromStdString(b_->generated.busyAccount);
        QVERIFY(openSegmentMenu());
        test::key(Qt::Key_N, Qt::AltModifier);
        QVERIFY(activate(forms::form<app::BalanceReportMenu>()));
        test::key(Qt::Key_I, Qt::AltModifier);
        QCOMPARE(test::focusedName(), QStringLiteral("Text1"));
        test::type(busy);
        test::key(Qt::Key_Return);
        QCOMPARE(boxes(), QStringList());
        auto& grid = forms::form<reports::LedgerGridWindow>();
        QVERIFY(activate(grid));
        forms::Grid* rows = grid.MSFlexGrid1;
        QCOMPARE(test::focused(), static_cast<QWidget*>(rows));
        QVERIFY(rows->rows() > 100);

        // Up and Down move the current row; from the top down to the first voucher and bill.
        const int start = rows->row();
        test::key(Qt::Key_Up);
        QCOMPARE(rows->row(), start - 1);
        test::key(Qt::Key_Down);
        QCOMPARE(rows->row(), start);
        test::key(Qt::Key_Home, Qt::ControlModifier);
        auto isBill = [&](int r) {
            for (int c = 0; c < rows->cols(); ++c)
                if (rows->text(r, c).trimmed() == QLatin1String("BILL"))
                    return true;
            return false;
        };
        int voucherRow = -1, billRow = -1; // the first of each, a line being a row with a DOCNO
        for (int r = 0; r < rows->rows(); ++r) {
            if (rows->text(r, 1).trimmed().isEmpty())
                continue;
            int& first = isBill(r) ? billRow : voucherRow;
            if (first < 0)
                first = r;
        }
        QVERIFY(voucherRow > 0 && billRow > 0);

        auto goDownTo = [&](int target) {
            while (rows->row() < target)
                test::key(Qt::Key_Down);
            return rows->row() == target;
        };
        QVERIFY(goDownTo(std::min(voucherRow, billRow)));
        const bool voucherFirst = voucherRow < billRow;
        for (int pass = 0; pass < 2; ++pass) {
            const bool onVoucher = (pass == 0) == voucherFirst;
            if (pass == 1)
                QVERIFY(goDownTo(std::max(voucherRow, billRow)));
            test::key(Qt::Key_Return);
            QCOMPARE(boxes(), QStringList());
            if (onVoucher) {
                auto& voucher = forms::form<reports::VoucherWindow>();
                QVERIFY(voucher.isVisible());
                QVERIFY(voucher.MSF1->rows() >= 2);
                QVERIFY(activate(voucher));
                test::key(Qt::Key_Escape);
                QVERIFY(!voucher.isLoaded());
            } else {
                auto& bill = forms::form<reports::BillWindow>();
                QVERIFY(bill.isVisible());
                QVERIFY(activate(bill));
                forms::Grid* trades = bill.msflexView;
                QCOMPARE(test::focused(), static_cast<QWidget*>(trades));
                auto shownRows = [&] {
                    int n = 0;
                    for (int r = 0; r < trades->rows(); ++r)
                        n += trades->isRowHidden(r) ? 0 : 1;
                    return n;
                };
                const int taxLines = shownRows();
                QVERIFY(taxLines > 0);
                test::key(Qt::Key_Return);
                QVERIFY(shownRows() > taxLines);
                test::key(Qt::Key_A);
                QCOMPARE(shownRows(), taxLines);
                test::key(Qt::Key_Backspace);
                QVERIFY(!bill.isLoaded());
            }
            QVERIFY(activate(grid));
            QCOMPARE(test::focused(), static_cast<QWidget*>(rows));
        }

        // PRINT FILE VIEW opens the report viewer on the ledger; Alt+P prints it.
        test::key(Qt::Key_V, Qt::AltModifier);
        auto& viewer = forms::form<reports::ReportViewerWindow>();
        QVERIFY(activate(viewer));
        QVERIFY(viewer.wb1->toPlainText().contains(QStringLiteral("END OF REPORT -- ") + busy));
        test::key(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!printer.printedBytes().isEmpty(), 10000);
        QCOMPARE(printer.printedBytes(), test::fileBytes(b_->home.path("CMLEDGER.TXT")));
        QCOMPARE(boxes(), QStringList());
    }

    // Balances: Alt+P in the credit and debit lists, then Alt+O, writes the statement and shows
    // it; Esc goes back. Alt+D on the segment menu: the combined debit statement, Alt+O.
    void theStatementsAreWrittenAndShown_data()
    {
        QTest::addColumn<int>("listKey");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("file");
        QTest::newRow("credit") << int(Qt::Key_C) << win::A4CB << "CMCBS.TXT";
        QTest::newRow("debit") << int(Qt::Key_D) << win::A4DB << "CMDBS.TXT";
        QTest::newRow("combined") << 0 << win::FRMBAL << "ADBS.TXT";
    }
    void theStatementsAreWrittenAndShown()
    {
        QFETCH(int, listKey);
        QFETCH(QString, window);
        QFETCH(QString, file);
        QVERIFY(openSegmentMenu());
        forms::Form* list = nullptr;
        if (listKey) {
            test::key(Qt::Key_N, Qt::AltModifier);
            QVERIFY(activate(forms::form<app::BalanceReportMenu>()));
            test::key(Qt::Key(listKey), Qt::AltModifier);
            list = forms::formByName(window);
            QVERIFY(list && activate(*list));
            test::key(Qt::Key_P, Qt::AltModifier);
        } else {
            test::key(Qt::Key_D, Qt::AltModifier);
        }
        QCOMPARE(boxes(), QStringList());
        forms::Form* statement = forms::loadedWindow(listKey ? (listKey == Qt::Key_C ? win::FRM4RORCOC : win::FRM4RORCO)
                                                             : win::FRMBAL);
        QVERIFY(statement && activate(*statement));
        test::key(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(boxes(), QStringList());
        const QByteArray text = test::fileBytes(Home::fromWindowsPath("C:\\" + file));
        QVERIFY2(text.contains("BALANCE STATEMENT"), qPrintable(file));
        // The statement opens a viewer of its own.
        reports::ReportViewerWindow* viewer = nullptr;
        for (forms::Form* f : forms::Form::allForms())
            if (auto* v = dynamic_cast<reports::ReportViewerWindow*>(f); v && v->isVisible())
                viewer = v;
        QVERIFY(viewer);
        QVERIFY(viewer->wb1->toPlainText().contains(QStringLiteral("BALANCE STATEMENT")));
        if (list) {
            QVERIFY(activate(*list));
            test::key(Qt::Key_Escape);
            QVERIFY(!list->isLoaded());
            QVERIFY(forms::form<app::BalanceReportMenu>().isVisible());
        }
    }

    // Day: Alt+T, the branch's last business day typed, Alt+V; keys 1 to 6 for the segments.
    void theDayViewShowsTheLastBusinessDay()
    {
        QVERIFY(openSegmentMenu());
        test::key(Qt::Key_T, Qt::AltModifier);
        auto& dialog = forms::form<balances::DayDateWindow>();
        QVERIFY(activate(dialog));
        QCOMPARE(test::focusedName(), QStringLiteral("TXTDT1"));
        const QString day = dayTyped(b_->generated.lastBusinessDay);
        test::type(day);
        test::key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(boxes(), QStringList());
        auto& view = forms::form<balances::DayViewWindow>();
        QVERIFY(activate(view));
        QSet<int> shown;
        int withLines = 0;
        for (int k = 0; k < 6; ++k) {
            test::key(Qt::Key(Qt::Key_1 + k));
            shown << view.shown();
            withLines += view.grid(view.shown())->rows() > 0 ? 1 : 0;
        }
        QCOMPARE(shown.size(), 6);
        QVERIFY2(view.grid(0)->rows() > 0, qPrintable(day)); // NSE trades every day
        QVERIFY(withLines >= 3);
        QCOMPARE(boxes(), QStringList());
    }

    // Client and Margin: ALL, the margin client and Enter; the client screen's keys; G and the
    // margin summary's drill-downs.
    void theClientScreenAndItsMarginLeadWhereTheySay()
    {
        const QString client = QString::fromStdString(b_->generated.marginClient);
        QVERIFY(!client.isEmpty());
        QVERIFY(openSegmentMenu());
        test::key(Qt::Key_A, Qt::AltModifier);
        auto& entry = forms::form<clientinfo::AccountEntryWindow>();
        QVERIFY(activate(entry));
        test::type(client);
        test::key(Qt::Key_Return);
        QCOMPARE(boxes(), QStringList());
        auto& screen = forms::form<clientinfo::ClientInfoWindow>();
        QVERIFY(activate(screen));
        QCOMPARE(screen.LACNO->text(), client);

        // N, B, F, E, C, M: the ledgers of the segments the client has an account in.
        forms::registerFactory(QLatin1String(win::FRMLEDGRID), {}); // their files are enough here
        const std::pair<Qt::Key, const char*> ledgers[] = {{Qt::Key_N, "CMLEDGER.TXT"}, {Qt::Key_B, "BMLEDGER.TXT"},
                                                           {Qt::Key_F, "FOLEDGER.TXT"}, {Qt::Key_E, "BFLEDGER.TXT"},
                                                           {Qt::Key_C, "FOCOMLEDGER.TXT"}, {Qt::Key_M, "MCXLEDGER.TXT"}};
        for (const auto& [key, file] : ledgers) {
            screen.show();
            QVERIFY(activate(screen));
            test::key(key);
            QCOMPARE(boxes(), QStringList());
            QVERIFY2(test::fileBytes(b_->home.path(file)).contains(" END OF REPORT -- " + client.toLatin1()), file);
        }

        // Alt+O the client master and 1 to 3 its depository tabs; F2 the demat holdings.
        screen.show();
        QVERIFY(activate(screen));
        test::key(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(screen.SSTab->currentIndex(), 1);
        for (int t = 0; t < 3; ++t) {
            test::key(Qt::Key(Qt::Key_1 + t));
            QCOMPARE(screen.SSTab1->currentIndex(), t);
        }
        int holdings = -1;
        QTimer::singleShot(0, [&] {
            auto& holding = forms::form<clientinfo::HoldingWindow>();
            holdings = holding.isVisible() ? holding.msflexView->rows() : -1;
            holding.Command2_Click();
        });
        test::key(Qt::Key_F2);
        QCOMPARE(boxes(), QStringList());
        QVERIFY(holdings > 0);

        // Alt+K the brokerage, 4 to 9 its segments.
        QVERIFY(activate(screen));
        test::key(Qt::Key_K, Qt::AltModifier);
        QCOMPARE(screen.SSTab->currentIndex(), 2);
        for (int k = 0; k < 6; ++k)
            test::key(Qt::Key(Qt::Key_4 + k));
        QCOMPARE(boxes(), QStringList());

        // G: the balance with margin and each drill-down, Esc closing each.
        test::key(Qt::Key_G);
        auto& margin = forms::form<clientinfo::MarginWindow>();
        QVERIFY(activate(margin));
        struct Drill {
            Qt::Key key;
            const char* button;
            forms::Form* window;
        };
        const Drill drills[] = {
            {Qt::Key_P, "cmdPosition", &forms::form<clientinfo::PositionWindow>()},
            {Qt::Key_S, "GlintButton1", &forms::form<clientinfo::SecurityValueWindow>()},
            {Qt::Key_H, "cmdBalFo", &forms::form<clientinfo::StockValueWindow>()},
            {Qt::Key_D, "GlintButton7", &forms::form<clientinfo::StockValueWindow>()},
            {Qt::Key_L, "GlintButton8", &forms::form<clientinfo::StockValueWindow>()},
            {Qt::Key_W, "GlintButton9", &forms::form<clientinfo::StockValueWindow>()},
        };
        for (const Drill& d : drills) {
            const bool must = d.key == Qt::Key_P || d.key == Qt::Key_S || d.key == Qt::Key_H;
            QVERIFY(activate(margin));
            if (!margin.ctl<QPushButton>(d.button)->isEnabled()) {
                QVERIFY2(!must, d.button);
                continue;
            }
            test::key(d.key, Qt::AltModifier);
            QVERIFY2(activate(*d.window), d.button);
            auto* query = static_cast<clientinfo::QueryGridWindow*>(d.window);
            QVERIFY(query->msflexView->rows() > 0);
            test::key(Qt::Key_Escape);
            QVERIFY(!d.window->isLoaded());
        }
        QCOMPARE(boxes(), QStringList());

        // The security line is the sum behind Alt+S and the NSE F&O stock behind Alt+H.
        QVERIFY(activate(margin));
        const QString securityLine = margin.lblSecu->text().trimmed();
        QVERIFY(securityLine != QLatin1String("0.00"));
        for (const Qt::Key key : {Qt::Key_S, Qt::Key_H}) {
            test::key(key, Qt::AltModifier);
            auto* value = key == Qt::Key_S ? static_cast<clientinfo::ValueWindow*>(&forms::form<clientinfo::SecurityValueWindow>())
                                           : static_cast<clientinfo::ValueWindow*>(&forms::form<clientinfo::StockValueWindow>());
            QCOMPARE(value->Label1->text().trimmed().remove(','), QString(securityLine).remove(','));
            test::key(Qt::Key_Escape);
            QVERIFY(activate(margin));
        }

        // Esc closes the summary; R and Esc go back to the account entry, Esc there to the menu.
        test::key(Qt::Key_Escape);
        QVERIFY(!margin.isLoaded());
        screen.show();
        QVERIFY(activate(screen));
        test::key(Qt::Key_R);
        QVERIFY(activate(entry));
        QCOMPARE(entry.TXTACNO->text(), client); // kept for another look
        test::key(Qt::Key_Return);
        QVERIFY(activate(screen));
        test::key(Qt::Key_Escape);
        QVERIFY(!screen.isLoaded());
        QVERIFY(activate(entry));
        test::key(Qt::Key_Escape);
        QVERIFY(forms::form<app::SegmentMenu>().isVisible());
        QCOMPARE(boxes(), QStringList());
    }

    // Login, then FAS, DOWNLOAD, START and HOLDING, DOWNLOAD, START from a head office on a
    // local FTP server. Holding: VIEW HOLDING, the margin client's demat id and Enter show the
    // same holdings as F2 on the client's screen (FAS, FAS, ALL, the client, Enter).
    void theLoginTheDownloadsAndTheHoldingViewer()
    {
        b_.reset(); // this road has a home of its own, served by an FTP server
        test::ServedBranch served;
        QVERIFY2(served.server.started(), qPrintable(served.server.error()));
        forms::MsgBoxSeam seam;
        registerProgram();
        const samplegen::SampleSummary generated = samplegen::writeSampleArchives(
            demoBranch(), std::filesystem::path(served.folderOnServer().toStdString()), {true, true, false});
        const QString client = QString::fromStdString(generated.marginClient);
        const QString demat = QString::fromStdString(generated.marginClientId);
        QVERIFY(!client.isEmpty() && !demat.isEmpty());
        QString error;
        QVERIFY2(VersionRecord::write(runningVersion(), QDate::currentDate(), &error), qPrintable(error));

        // The login with the user and password of Param.txt.
        app::startProgram();
        auto& login = forms::form<app::LoginWindow>();
        QVERIFY(activate(login));
        QCOMPARE(test::focusedName(), QStringLiteral("txtUserName"));
        test::type(served.server.options().user);
        test::key(Qt::Key_Tab);
        test::type(served.server.options().password);
        test::key(Qt::Key_L, Qt::AltModifier);
        auto& mainMenu = forms::form<app::MainMenu>();
        QVERIFY(activate(mainMenu));
        seam.clear();

        // FAS, DOWNLOAD, START; then HOLDING, DOWNLOAD, START.
        const std::pair<Qt::Key, const char*> downloads[] = {{Qt::Key_F, win::frmDownloadFAS},
                                                             {Qt::Key_H, win::frmHoldingDownload}};
        for (const auto& [menuKey, launcherName] : downloads) {
            QVERIFY(activate(mainMenu));
            test::key(menuKey, Qt::AltModifier);
            forms::Form* launcher = forms::loadedWindow(launcherName);
            QVERIFY2(launcher && activate(*launcher), launcherName);
            test::key(Qt::Key_D, Qt::AltModifier);
            forms::Form* driver = forms::loadedWindow(menuKey == Qt::Key_F ? win::Form2 : win::frmDownloadHolding);
            QVERIFY(driver && activate(*driver));
            test::key(Qt::Key_S, Qt::AltModifier);
            QCOMPARE(seam.texts(), QStringList{QStringLiteral("Connected")});
            seam.clear();
            QVERIFY(QFile::exists(Home::dataFile(menuKey == Qt::Key_F ? "VANT012.mdb" : "HOLD012.mdb")));
            if (menuKey == Qt::Key_F) {
                QVERIFY(activate(*launcher));
                test::key(Qt::Key_X, Qt::AltModifier);
            }
        }

        // VIEW HOLDING, the demat id and Enter.
        forms::Form* holdingLauncher = forms::loadedWindow(win::frmHoldingDownload);
        QVERIFY(holdingLauncher && activate(*holdingLauncher));
        test::key(Qt::Key_V, Qt::AltModifier);
        auto& viewer = forms::form<holdings::ClientSearchWindow>();
        QVERIFY(activate(viewer));
        QCOMPARE(test::focusedName(), QStringLiteral("Combo1"));
        test::type(demat);
        test::key(Qt::Key_Return);
        QCOMPARE(seam.texts(), QStringList());
        const QStringList viewed = holdingsShown(viewer.ClientGrid, 3, 2); // ISIN, SCRIPT, Status, QTY
        QVERIFY(!viewed.isEmpty());
        test::key(Qt::Key_Escape);
        QVERIFY(!viewer.isLoaded());

        // EXIT to the main menu; FAS, FAS, ALL, the client and Enter; F2.
        QVERIFY(activate(*holdingLauncher));
        test::key(Qt::Key_X, Qt::AltModifier);
        QVERIFY(activate(mainMenu));
        test::key(Qt::Key_F, Qt::AltModifier);
        forms::Form* fasLauncher = forms::loadedWindow(win::frmDownloadFAS);
        QVERIFY(fasLauncher && activate(*fasLauncher));
        test::key(Qt::Key_F, Qt::AltModifier);
        auto& segments = forms::form<app::SegmentMenu>();
        QVERIFY(activate(segments));
        seam.clear(); // the menu's version notice
        test::key(Qt::Key_A, Qt::AltModifier);
        QVERIFY(activate(forms::form<clientinfo::AccountEntryWindow>()));
        test::type(client);
        test::key(Qt::Key_Return);
        auto& screen = forms::form<clientinfo::ClientInfoWindow>();
        QVERIFY(activate(screen));
        QStringList onScreen;
        QTimer::singleShot(0, [&] { // the holding window is modal
            auto& holding = forms::form<clientinfo::HoldingWindow>();
            onScreen = holdingsShown(holding.msflexView, 3, 4); // Isin, Scrip, Sec_type, Qty, Ac_Type
            holding.Command2_Click();
        });
        test::key(Qt::Key_F2);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(onScreen, viewed);
        workingState().closeBranchConn();
    }
};

QTEST_MAIN(DemoRoadTest)
#include "demo_road_qtest.moc"
