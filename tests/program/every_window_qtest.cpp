// Every window of the program, shown as a clerk meets it on a generated branch with large
// amounts (crores in the house accounts) and long names, in the fonts the windows are described
// in: no text it shows is cut or elided, no two texts overlap, and nothing lies outside the
// window; a click in the middle of each text box and combo box puts the focus there. A picture of
// each window (and of each page of its tabs) goes to <build>/window-pictures for a person to
// look at.
#include "GeneratedBranch.h"
#include "ScreenFit.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "app/windows/MainWindow.h"
#include "app/windows/SegmentMenu.h"
#include "balances/windows/DayDateWindow.h"
#include "branch/WorkingState.h"
#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoWindow.h"
#include "clientinfo/windows/MarginWindow.h"
#include "clientinfo/windows/QueryWindows.h"
#include "holdings/HoldingBuild.h"
#include "holdings/windows/ClientSearchWindow.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowNames.h"
#include "program/ProgramWindows.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/LedgerGridWindow.h"
#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/VoucherWindow.h"
#include "samplegen/SampleBranch.h"
#include "transfer/download/DownloadTexts.h"
#include "transfer/download/DownloadUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace vantora;

namespace {

// Controls that the windows' descriptions place where they cannot show their text.
const test::FitException kExceptions[] = {
    {win::frmPrFasBal, "CmdExit",
     "the summary's cancel button is described 45 twips wide in the window's top right corner: no caption fits"},
    {win::FrmBill, "Frame1",
     "the query mode's frame is described at left -120, 135 wide: only its 15-twip edge lies in the window"},
    {win::FRMVJV, "MSF1", "described at left -15: its left edge lies a pixel outside the window"},
    {win::FRMBAL, "OPTN", "described at left 3360 in a frame 3615 wide: all but its left edge beyond the frame"},
    {win::FRMBAL, "OPTB", "described at left 4200 in a frame 3615 wide: beyond the frame's right edge"},
    {win::FRMBAL, "OPTF", "described at left 5040 in a frame 3615 wide: beyond the frame's right edge"},
    {win::FRMBAL, "Label3", "described at left 3720 in a frame 3615 wide: beyond the frame's right edge"},
    {win::FRMBAL, "TXTBF", "described at left 5160 in a frame 3615 wide: beyond the frame's right edge"},
    {win::FRMBAL, "Label4", "described at left 3720 in a frame 3615 wide: beyond the frame's right edge"},
    {win::FRMBAL, "TXTBT", "described at left 5160 in a frame 3615 wide: beyond the frame's right edge"},
};

const QString kPictures = QStringLiteral(VANTORA_PICTURES_DIR);

// The generated names are short and a client's figures run to lakhs: the margin client gets a
// name of 72 letters and figures near the widest an amount column shows (99,99,99,999.99).
void enlarge(const test::TempHome& home, const QString& client)
{
    db::Database d = db::Database::openExisting(home.data() + QStringLiteral("/VANT012.mdb"), AppSettings::load().dbPassword);
    const QString name = QStringLiteral("SHREE SIDDHIVINAYAK INVESTMENT AND FINANCIAL CONSULTANTS PRIVATE LIMITED");
    for (const char* sql : {"UPDATE ACMFAS SET NAM = ?1 WHERE ACNO = ?2", "UPDATE CLIENT SET CLIENTDES = ?1 WHERE CLIENT = ?2",
                            "UPDATE DN_MAIN_FAS SET CLIENTDES = ?1 WHERE CLIENT = ?2",
                            "UPDATE BR_CLIENT SET CLIENTDES = ?1 WHERE CLIENT = ?2"})
        d.prepare(sql).bind(1, name).bind(2, client).run();
    d.prepare("UPDATE ACMFAS SET CLB = CASE WHEN SEGCODE = 'CM' THEN -987654321.09 ELSE 123456789.01 END "
              "WHERE ACNO = ?1")
        .bind(1, client)
        .run();
    d.prepare("UPDATE TRANFAS SET VAL = 987654321.09 WHERE ROWID = (SELECT ROWID FROM TRANFAS WHERE ACNO = ?1 "
              "AND SEGCODE = 'CM' ORDER BY VAL DESC LIMIT 1)")
        .bind(1, client)
        .run();
    d.prepare("UPDATE DN_MAIN_FAS SET FOCURRBAL = 987654321.09, FOSECUVAL = 12345678.9, FOCMDVAL1 = 98765432.1, "
              "FCCURRBAL = -987654321.09, MCCURRBAL = 987654321.09, FBCURRBAL = 98765432.1 WHERE CLIENT = ?1")
        .bind(1, client)
        .run();
    // Every rate of every brokerage page set, so that each page shows all its captions.
    d.prepare("UPDATE BROKERAGE SET ROUND_FLAG = 'Y', ROUND_BY = 0.05, TCHARG = 0.05, TURN_PER = 0.05, "
              "DELI_PER = 0.05, MIN_DELE = 0.05, MIN_BROK = 0.05, FP_PER = 0.05, FS_PER = 0.05, FSQ_PER = 0.05, "
              "FFP_RATE = 0.05, FFS_RATE = 0.05, FFSQ_RATE = 0.05, OP_PER = 0.05, OS_PER = 0.05, OPSQ_PER = 0.05, "
              "OFP_RATE = 0.05, OFS_RATE = 0.05, OFSQ_RATE = 0.05 WHERE CLIENT = ?1")
        .bind(1, client)
        .run();
}

// A client with accounts in NSE, BSE and NSE F&O only: the screen says it has no data in the
// other segments.
QString clientWithoutSomeSegments(const test::TempHome& home, const QString& besides)
{
    db::Database d = db::Database::openExisting(home.data() + QStringLiteral("/VANT012.mdb"), AppSettings::load().dbPassword);
    db::Statement pick = d.prepare("SELECT ACNO FROM ACMFAS WHERE SEGCODE = 'CM' AND ACNO <> ?1 AND ACNO IN "
                                   "(SELECT ACNO FROM ACMFAS WHERE SEGCODE = 'FOC') ORDER BY ACNO LIMIT 1");
    pick.bind(1, besides);
    if (!pick.step())
        return QString();
    const QString client = pick.getText(0).trimmed();
    d.prepare("DELETE FROM ACMFAS WHERE ACNO = ?1 AND SEGCODE IN ('BF', 'FOC', 'MCX')").bind(1, client).run();
    return client;
}

QString firstText(db::Database& db, const char* sql)
{
    db::Statement s = db.prepare(sql);
    return s.step() ? s.getText(0) : QString();
}

class EveryWindowTest : public QObject {
    Q_OBJECT

    QStringList faults_;
    QSet<QString> seen_;

    // The window as it stands and on each page of its tabs: its texts judged, its pictures saved.
    void judge(forms::Form& form, const QString& state = QString())
    {
        QWidget* root = form.rootIfLoaded();
        if (!root || !form.isVisible()) {
            faults_ << form.name() + QStringLiteral(": not shown") + (state.isEmpty() ? QString() : " (" + state + ")");
            return;
        }
        seen_.insert(form.name());
        const QString name = state.isEmpty() ? form.name() : form.name() + QLatin1Char('-') + state;
        judgeAs(root, name);
        for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
            const int was = tabs->currentIndex();
            showTabs(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == was)
                    continue;
                tabs->setCurrentIndex(i);
                judgeAs(root, QStringLiteral("%1-%2-%3").arg(name, tabs->objectName()).arg(i));
            }
            tabs->setCurrentIndex(was);
        }
    }

    // Brings the pages that hold a tab strip into view, outermost first.
    static void showTabs(QWidget* w)
    {
        QList<QPair<QTabWidget*, QWidget*>> chain;
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                chain.prepend({tabs, p});
        }
        for (const auto& [tabs, page] : chain) {
            const int i = tabs->indexOf(page);
            if (i >= 0)
                tabs->setCurrentIndex(i);
        }
    }

    void judgeAs(QWidget* root, const QString& name)
    {
        QTest::qWait(20);
        QWidget* frame = root;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(root->parentWidget()))
            frame = sub;
        frame->grab().save(kPictures + QLatin1Char('/') + name + QStringLiteral(".png"));
        for (const QString& f : test::fitFaults(root, kExceptions))
            faults_ << name + QStringLiteral(" | ") + f;
        for (const QString& f : clickEveryBox(root))
            faults_ << name + QStringLiteral(" | ") + f;
    }

    // A click in the middle of each box reaches it and puts the focus there: nothing drawn
    // over it takes the click. The window is brought to the front first, and no field holds the
    // focus, so that no check on leaving keeps it.
    QStringList clickEveryBox(QWidget* root)
    {
        QStringList faults;
        forms::Form* form = forms::Form::formOf(root);
        for (QWidget* box : test::clickableBoxes(root, kExceptions)) {
            QPointer<QWidget> alive(box);
            form->show();
            test::activate(root);
            QWidget* top = box->window();
            QWidget* under = top->childAt(box->mapTo(top, box->rect().center()));
            if (under != box && !box->isAncestorOf(under)) {
                faults << QStringLiteral("%1: a click in the middle of %2 goes to %3")
                              .arg(root->objectName(), box->objectName(),
                                   under ? under->objectName() : QStringLiteral("nothing"));
                continue;
            }
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            test::click(box);
            if (!alive)
                continue;
            if (auto* combo = qobject_cast<QComboBox*>(box))
                combo->hidePopup();
            QWidget* focus = top->focusWidget();
            if (focus != box && !box->isAncestorOf(focus))
                faults << QStringLiteral("%1: a click in the middle of %2 leaves the focus on %3")
                              .arg(root->objectName(), box->objectName(),
                                   focus ? focus->objectName() : QStringLiteral("none"));
        }
        return faults;
    }

    static forms::Form& shown(const char* name)
    {
        forms::Form* f = forms::formByName(QLatin1String(name));
        f->show();
        return *f;
    }

private slots:
    void initTestCase()
    {
        const QStringList missing = forms::missingFontFamilies();
        QVERIFY2(missing.isEmpty(),
                 qPrintable("The windows' fonts are not installed (scripts/install-deps.sh installs them): " +
                            missing.join(", ")));
        QDir(kPictures).removeRecursively(); // no picture of an earlier run is left to mislead
        QVERIFY(QDir().mkpath(kPictures));
    }

    void everyWindowShowsItsTextsWhole()
    {
        test::WindowHome home;
        forms::MsgBoxSeam boxes;
        registerProgram();
        forms::Form::setAfterLastUnload({}); // the test ends the program, not its last window

        samplegen::SampleOptions o;
        o.clients = 80;
        o.lines = 8000;
        o.busyLines = 300;
        o.everySegment = true;
        bool built = false;
        const samplegen::SampleSummary generated = test::buildGeneratedBranch(home, o, &built);
        QVERIFY(built);
        samplegen::SampleTargets holding;
        holding.holding = home.data().toStdString();
        samplegen::writeSampleSets(o, holding);
        holdings::BuildOptions h;
        h.dataDir = home.data();
        h.branch = QStringLiteral("012");
        h.key = AppSettings::load().dbPassword;
        h.today = QDate(2025, 3, 31);
        QVERIFY(holdings::buildHoldingDatabase(h).ok);
        // A run after the first: this version is on record, so the start-up keeps Param.txt.
        QString error;
        QVERIFY2(VersionRecord::write(runningVersion(), QDate(2025, 1, 1), &error), qPrintable(error));

        // The program's main window on a screen of 1280 x 1024.
        auto& main = forms::form<app::MainWindow>();
        main.show();
        main.root()->resize(1280, 1000);
        QVERIFY(test::activate(main.root()));
        const QString client = QString::fromStdString(generated.marginClient);
        enlarge(home, client);
        const QString partial = clientWithoutSomeSegments(home, client);
        QVERIFY(!partial.isEmpty());

        // Start-up, the menus and the downloads, as they open.
        for (const char* name : {win::frmMain, win::FRMBCODE, win::frmHoldingDownload,
                                 win::frmDownloadFAS, win::frmRecDownload, win::frmDownload, win::Form1,
                                 win::frmGenerateMDB, win::frmImport, win::frmRecImport}) {
            forms::Form& f = shown(name);
            judge(f);
            if (!f.isMdiChild())
                f.hide(); // the windows of their own, out of the way of the main window
        }
        judge(main);

        // The download windows in the middle of a large transfer, with the longest status.
        for (const auto& [name, archive] : {std::pair{win::Form2, "VANT012.zip"},
                                            std::pair{win::frmDownloadHolding, "HOLD012.zip"},
                                            std::pair{win::frmDownloadRec, "RCPT012.zip"}}) {
            auto& ui = dynamic_cast<download::DownloadUi&>(shown(name));
            ui.setStatus(QLatin1String(download::kFolderUnavailable));
            ui.setLabel(1, QLatin1String(download::kReceiving));
            ui.setLabel(2, download::receivedKilobytesText(987654321.0));
            ui.setLabel(3, download::totalKilobytesText(987654.32, QLatin1String(archive)));
            judge(shown(name), QStringLiteral("transfer"));
        }

        // The segment menu opens the branch; NSE, then the balance-report menu.
        auto& segments = forms::form<app::SegmentMenu>();
        QVERIFY2(test::showForm(segments), qPrintable(boxes.texts().join('|')));
        QVERIFY(workingState().BranchConn.isOpen());
        judge(segments);
        test::key(Qt::Key_N, Qt::AltModifier);
        judge(*forms::formByName(QLatin1String(win::FRMSAB)));
        db::Database& db = workingState().BranchConn;

        // The lists of NSE, and the statements behind them.
        for (const char* name : {win::ACNO, win::A4WNB, win::A4CB, win::A4DB, win::FRM4RORCO, win::FRM4RORCOC,
                                 win::FRMBAL}) {
            judge(shown(name));
            forms::formByName(QLatin1String(name))->unload();
        }

        // The ledger of the account with the largest balance (a house account: crores), its
        // voucher of the largest amount, the report viewer and the ledger text.
        const QString biggest =
            firstText(db, "SELECT ACNO FROM ACMFAS WHERE SEGCODE = 'CM' ORDER BY ABS(CLB) DESC LIMIT 1");
        auto& request = forms::form<reports::LedgerRequestWindow>();
        judge(shown(win::FORM44));
        reports::requestLedger(biggest);
        auto& grid = forms::form<reports::LedgerGridWindow>();
        judge(grid, "end");
        grid.MSFlexGrid1->setTopRow(0);
        judge(grid, "top");
        const double docno =
            firstText(db, "SELECT DOCNO FROM TRANFAS WHERE SEGCODE = 'CM' ORDER BY VAL DESC LIMIT 1").toDouble();
        forms::form<reports::VoucherWindow>().showVoucher(docno, QStringLiteral("CM"));
        judge(*forms::formByName(QLatin1String(win::FRMVJV)));
        grid.show();
        test::click(grid.CMDBPV);
        judge(*forms::formByName(QLatin1String(win::frmReportViewer)));
        // Its timer scrolls the report once and gives the list the keyboard: let it have done so
        // before the windows that follow are clicked into.
        QTRY_COMPARE_WITH_TIMEOUT(test::focusedName(), QStringLiteral("List2"), 5000);
        judge(shown(win::FRMILED));
        Q_UNUSED(request);

        // The bill of the largest value, its trades shown under their tax lines.
        db::Statement billQuery = db.prepare(
            "SELECT CLIENT, SETTL_NO, SETTL_TYPE FROM BR_BILLSUMMARY ORDER BY ABS(CAST(BILLVAL AS REAL)) DESC LIMIT 1");
        QVERIFY(billQuery.step());
        auto& bill = forms::form<reports::BillWindow>();
        bill.showBill({billQuery.getText(0).trimmed(), billQuery.getText(1).trimmed(), billQuery.getText(2).trimmed()});
        QVERIFY(bill.msflexView->rows() > 0);
        judge(bill, "collapsed");
        for (int r = bill.msflexView->rows() - 1; r >= 0; --r)
            bill.expandAt(r);
        judge(bill, "expanded");

        // The transactions of the branch's last business day.
        auto& day = forms::form<balances::DayDateWindow>();
        judge(shown(win::FRMA4TV));
        day.TXTDT1->setValue(QDate(2025, 3, 31));
        day.CMDOK_Click();
        judge(*forms::formByName(QLatin1String(win::FRMTRANV)));

        // The ledger of the margin client: its long name in the heading, its crores in the grid.
        reports::requestLedger(client);
        judge(grid, "client");

        // The margin client's screen, its summary and the windows behind it.
        boxes.clear();
        auto& entry = forms::form<clientinfo::AccountEntryWindow>();
        QVERIFY(test::showForm(entry));
        judge(entry);
        entry.TXTACNO->setText(client);
        QVERIFY(test::focus(entry.TXTACNO));
        test::key(Qt::Key_Return);
        auto& screen = forms::form<clientinfo::ClientInfoWindow>();
        QVERIFY2(screen.isVisible(), qPrintable(boxes.texts().join('|')));
        judge(screen);
        // Every page of the brokerage tab, as keys 4 to 9 bring them.
        screen.SSTab->setCurrentIndex(2);
        for (int k = 4; k <= 9; ++k) {
            QVERIFY(test::activate(screen.root()));
            QVERIFY(test::focus(screen.ctl<QPushButton>("Command1")));
            test::key(Qt::Key(Qt::Key_0 + k));
            judgeAs(screen.root(), QStringLiteral("%1-brokerage-%2").arg(screen.name()).arg(k));
        }
        screen.SSTab->setCurrentIndex(0);
        QTimer::singleShot(0, [&] {
            auto& holdingWindow = forms::form<clientinfo::HoldingWindow>();
            judge(holdingWindow);
            holdingWindow.Command2_Click();
        });
        screen.showHolding(screen.ctl<QLabel>("clid")->text(), screen.ctl<QLabel>("dpid")->text());
        // The summary of the margin client, and of the clients with F&O positions and securities;
        // each drill-down it offers: positions, the security value, the stock values.
        auto& margin = forms::form<clientinfo::MarginWindow>();
        QStringList summaryClients{client};
        for (const char* sql : {"SELECT CLIENT FROM DN_MAIN_POSITION WHERE SEG = 'FO' LIMIT 1",
                                "SELECT CLIENT FROM DN_MAIN_SECURITY WHERE SEG = 'FO' LIMIT 1"}) {
            const QString other = firstText(db, sql).trimmed();
            if (!other.isEmpty() && !summaryClients.contains(other))
                summaryClients << other;
        }
        const QList<QPair<const char*, const char*>> drills = {
            {"cmdPosition", win::frmPrPosition}, {"cmdFoBse", win::frmPrPosition},
            {"cmdFoComPosition", win::frmPrPosition}, {"cmdMcx", win::frmPrPosition},
            {"GlintButton1", win::frmPrSecuVal}, {"cmdBalFo", win::frmPrTSecuVal},
            {"GlintButton7", win::frmPrTSecuVal}, {"GlintButton8", win::frmPrTSecuVal},
            {"GlintButton9", win::frmPrTSecuVal}};
        bool bothTags = false;
        for (const QString& code : summaryClients) {
            margin.show();
            margin.txtclient->setText(code);
            margin.CmdShow_Click();
            QStringList tags;
            for (const char* tag : {"lbl2", "lblFoBse2", "lblFocom2", "lblMcx2"})
                tags << margin.ctl<QLabel>(tag)->text().trimmed();
            bothTags = bothTags || (tags.contains(QStringLiteral("Excess")) && tags.contains(QStringLiteral("Shortage")));
            judge(margin, code);
            for (const auto& [button, window] : drills) {
                auto* b = margin.ctl<QPushButton>(button);
                if (!b->isEnabled())
                    continue;
                b->click();
                judge(*forms::formByName(QLatin1String(window)), code + QLatin1Char('-') + QLatin1String(button));
            }
        }

        QVERIFY2(bothTags, "no summary showed both an Excess and a Shortage tag");

        // The screen of a client without NCDEX, BSE F&O and MCX accounts.
        screen.unload();
        QVERIFY(test::showForm(entry));
        entry.TXTACNO->setText(partial);
        QVERIFY(test::focus(entry.TXTACNO));
        test::key(Qt::Key_Return);
        QVERIFY2(screen.isVisible(), qPrintable(boxes.texts().join('|')));
        judge(screen, QStringLiteral("without-NCDEX-BSEFO-MCX"));

        // The holding viewer on the client with the most securities.
        auto& search = forms::form<holdings::ClientSearchWindow>();
        search.show();
        QVERIFY(search.Combo1->count() > 0);
        search.Combo1->setCurrentIndex(search.Combo1->count() / 2);
        search.Combo1_Click();
        judge(search);

        // The start-up windows last: the parameter window's load checks the version and may
        // remove Param.txt.
        for (const char* name : {win::frmMainLogin, win::frmParam})
            judge(shown(name));

        for (const char* name : win::kAllWindows) {
            if (!seen_.contains(QLatin1String(name)))
                faults_ << QStringLiteral("%1 was not shown").arg(name);
        }
        workingState().closeBranchConn();
        QFile list(kPictures + QStringLiteral("/faults.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(faults_.join('\n').toUtf8() + '\n');
        for (const QString& f : faults_)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults_.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above and in %2")
                                                   .arg(faults_.size())
                                                   .arg(list.fileName())));
    }
};

} // namespace

QTEST_MAIN(EveryWindowTest)
#include "every_window_qtest.moc"
