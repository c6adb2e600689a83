// From the segment menu to a generated client's screen, its margin summary and the windows
// behind it, with keys only, on a branch built by the real accounts build.
#include "GeneratedBranch.h"
#include "PlainMdiHost.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "app/windows/SegmentMenu.h"
#include "branch/WorkingState.h"
#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoWindow.h"
#include "clientinfo/windows/MarginWindow.h"
#include "clientinfo/windows/QueryWindows.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "program/ProgramWindows.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace vantora;

class ClientRoadTest : public QObject {
    Q_OBJECT

private slots:
    void aGeneratedClientsScreenMarginAndPositionsWithKeys()
    {
        test::PlainMdiHost mdi(QSize(1000, 800));
        test::WindowHome home;
        forms::MsgBoxSeam boxes;
        registerProgram();
        mdi.install();

        samplegen::SampleOptions o;
        o.clients = 60;
        o.lines = 3000;
        bool built = false;
        const samplegen::SampleSummary generated = test::buildGeneratedBranch(home, o, &built);
        QVERIFY(built);
        const QString client = QString::fromStdString(generated.marginClient);
        QVERIFY(!client.isEmpty());

        // The segment menu opens the branch database; ALL opens the account entry.
        auto& segments = forms::form<app::SegmentMenu>();
        QVERIFY(test::showForm(segments));
        boxes.clear();
        test::key(Qt::Key_A, Qt::AltModifier);
        auto& entry = forms::form<clientinfo::AccountEntryWindow>();
        QVERIFY(entry.isVisible());
        QCOMPARE(test::focusedName(), QStringLiteral("TXTACNO"));
        test::type(client.toLower());
        test::key(Qt::Key_Return);
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));

        // The client screen: the account, its name and the NSE F&O balance.
        auto& screen = forms::form<clientinfo::ClientInfoWindow>();
        QVERIFY(screen.isVisible());
        QVERIFY(test::activate(screen.root()));
        QCOMPARE(screen.LACNO->text(), client);
        QVERIFY(!screen.ctl<QLabel>("LANAM")->text().isEmpty());
        QVERIFY(!screen.ctl<QLabel>("LFBAL")->text().startsWith(QLatin1String("NO DATA")));
        QCOMPARE(screen.ctl<QLabel>("dpid")->text(), QStringLiteral("IN904217"));

        // F2: the demat holdings, or the word that there are none.
        bool holdingsShown = false;
        QTimer::singleShot(0, [&] {
            auto& holding = forms::form<clientinfo::HoldingWindow>();
            holdingsShown = holding.isVisible() && holding.msflexView->rows() > 0;
            holding.Command2_Click();
        });
        test::key(Qt::Key_F2);
        QVERIFY(holdingsShown || boxes.texts() == QStringList{"Holding Not Available In this Account"});
        boxes.clear();

        // G: the margin summary; Alt+P its NSE F&O positions.
        QVERIFY(test::activate(screen.root()));
        test::key(Qt::Key_G);
        auto& margin = forms::form<clientinfo::MarginWindow>();
        QVERIFY(margin.isVisible());
        QVERIFY(margin.caption().startsWith("Fas with Margin   - Client : " + client + " : "));
        QVERIFY(margin.ctl<QPushButton>("cmdPosition")->isEnabled());
        QVERIFY(test::activate(margin.root()));
        test::key(Qt::Key_P, Qt::AltModifier);
        auto& positions = forms::form<clientinfo::PositionWindow>();
        QVERIFY(positions.isVisible());
        QCOMPARE(positions.caption(), "Position File - " + client + " - FO");
        QVERIFY(positions.msflexView->rows() > 0);
        QCOMPARE(positions.msflexView->cols(), 14);

        // Each stock button that is enabled opens its stock window.
        for (const char* button : {"cmdBalFo", "GlintButton7", "GlintButton8", "GlintButton9"}) {
            if (!margin.ctl<QPushButton>(button)->isEnabled())
                continue;
            margin.show();
            QVERIFY(test::activate(margin.root()));
            test::click(margin.ctl<QPushButton>(button));
            auto& stock = forms::form<clientinfo::StockValueWindow>();
            QVERIFY(stock.isVisible());
            QVERIFY(stock.msflexView->rows() > 0);
            QVERIFY(stock.Label1->text() != QLatin1String("0.00"));
        }
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));

        // Esc closes the summary; R returns to the entry, Esc there to the segment menu.
        margin.show();
        QVERIFY(test::activate(margin.root()));
        test::key(Qt::Key_Escape);
        QVERIFY(!margin.isLoaded());
        screen.show();
        QVERIFY(test::activate(screen.root()));
        test::key(Qt::Key_R);
        QVERIFY(entry.isVisible());
        test::key(Qt::Key_Escape);
        QVERIFY(segments.isVisible());
        workingState().closeBranchConn();
    }
};

QTEST_MAIN(ClientRoadTest)
#include "client_road_qtest.moc"
