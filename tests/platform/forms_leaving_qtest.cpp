// The field check on leaving: a refusal keeps the focus and drops the Tab, the click or the
// access key that would have taken it away; lost-focus handlers run once the focus has moved.
#include "FormProbe.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace vantora;
using test::ProbeForm;

namespace {

// txtA holds a check that counts its runs and, when it refuses, shows its message.
void addCheckOnA(ProbeForm& f)
{
    // The check is installed from onLoad, so it attaches to the widgets each load makes.
    // allowLeave decides the answer, checks counts every run, and a refusal shows a critical box
    // before returning false.
    f.onLoad = [&f] {
        f.onLeaving(f.txtA(), [&f] {
            ++f.checks;
            if (!f.allowLeave)
                forms::MsgBox(QStringLiteral("Invalid User Name"), vbCritical,
                              QStringLiteral("Blank User Name!!!"));
            return f.allowLeave;
        });
        // enterAsTab makes Return in txtA move on like Tab, so the Return row also passes through
        // the check.
        f.enterAsTab(f.txtA());
    };
}

} // namespace

// Each test gets a fresh window home and a seam that records message boxes, so a refusal's box
// neither shows nor waits for a click.
class FormsLeavingTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        home_ = std::make_unique<test::WindowHome>();
        seam_ = std::make_unique<forms::MsgBoxSeam>();
    }
    void cleanup()
    {
        home_.reset(); // destroys the windows first
        seam_.reset();
    }

    void theCheckDecidesWhetherTheFocusMayLeave_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("actions"); // button clicks and shortcuts that ran

        // Each way of taking the focus from txtA, with where the focus ends and how many button or
        // shortcut actions run when the check allows it.
        struct Way {
            const char* name;
            const char* focusWhenAllowed;
            int clicksWhenAllowed;
        };
        const Way ways[] = {
            {"tab", "txtB", 0},
            {"backtab", "cmdGo", 0},
            {"enter as tab", "txtB", 0},
            {"click on the button", "cmdGo", 1},
            {"click on the other field", "txtB", 0},
            {"access key of the button", "cmdGo", 1},
            {"access key of the label", "txtB", 0},
            {"Alt shortcut of the window", "txtA", 1},
            {"click sent straight to the button", "cmdGo", 1},
        };
        // Each way gives two rows. Refused: the focus stays in txtA and nothing runs. Accepted:
        // the way's own outcome. The window's Alt shortcut leaves the focus in txtA even when
        // allowed, but it runs once.
        for (const Way& w : ways) {
            QTest::addRow("%s, refused", w.name) << w.name << false << "txtA" << 0;
            QTest::addRow("%s, accepted", w.name) << w.name << true << w.focusWhenAllowed << w.clicksWhenAllowed;
        }
    }
    void theCheckDecidesWhetherTheFocusMayLeave()
    {
        QFETCH(QString, way);
        QFETCH(bool, allow);
        QFETCH(QString, focus);
        QFETCH(int, actions);

        auto& f = forms::form<ProbeForm>();
        addCheckOnA(f);
        f.allowLeave = allow;
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtA()));

        if (way == "tab")
            test::key(Qt::Key_Tab);
        else if (way == "backtab")
            test::key(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (way == "enter as tab")
            test::key(Qt::Key_Return);
        else if (way == "click on the button")
            test::click(f.cmdGo());
        else if (way == "click on the other field")
            test::click(f.txtB());
        else if (way == "access key of the button")
            test::key(Qt::Key_G, Qt::AltModifier);
        else if (way == "access key of the label")
            test::key(Qt::Key_B, Qt::AltModifier);
        else if (way == "Alt shortcut of the window")
            test::key(Qt::Key_Z, Qt::AltModifier);
        else if (way == "click sent straight to the button")
            QTest::mouseClick(f.cmdGo(), Qt::LeftButton);
        else
            QFAIL("unknown way");

        // Every way runs the check exactly once, whether it allows the move or refuses it.
        QCOMPARE(f.checks, 1);
        QCOMPARE(test::focusedName(), focus);
        // goClicks counts cmdGo's handler and shortcutHits the window shortcut; their sum must
        // match the row.
        QCOMPARE(f.goClicks + f.shortcutHits, actions);
        if (!allow)
            QCOMPARE(f.goPresses, 0); // neither press nor release reached the button
        // Only a refusal shows a box. Style 16 is the critical style the check passes in, and the
        // title is the check's own.
        QCOMPARE(seam_->boxes().size(), allow ? 0 : 1);
        if (!allow) {
            QCOMPARE(seam_->boxes().first().style, 16);
            QCOMPARE(seam_->boxes().first().title, QStringLiteral("Blank User Name!!!"));
        }
    }

    void clicksThatDoNotTakeTheFocusFromTheFieldRunNoCheck()
    {
        auto& f = forms::form<ProbeForm>();
        addCheckOnA(f);
        f.allowLeave = false;
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtA()));
        // Neither click moves the focus from txtA, so the refusing check must not run at all.
        test::click(f.txtA());   // inside the field itself
        test::click(f.lblB());   // a label takes no focus
        QCOMPARE(f.checks, 0);
        QCOMPARE(test::focusedName(), QStringLiteral("txtA"));
    }

    void clicksIntoAnotherWindowRunNoCheck_data()
    {
        QTest::addColumn<bool>("mdi");
        QTest::newRow("top-level windows") << false;
        QTest::newRow("MDI children of one main window") << true;
    }
    void clicksIntoAnotherWindowRunNoCheck()
    {
        QFETCH(bool, mdi);
        // The MDI host exists in both rows but is installed only in the MDI row. f and other are
        // then children of one area, or else two top-level windows.
        test::PlainMdiHost mdiHost;
        if (mdi)
            mdiHost.install();
        auto& f = forms::form<ProbeForm>();
        // A second ProbeForm made on the stack with its own name, outside the registry. It carries
        // no check.
        ProbeForm other(QStringLiteral("frmSecond"));
        f.setMdiChild(mdi);
        other.setMdiChild(mdi);
        addCheckOnA(f);
        f.allowLeave = false;
        other.show();
        if (mdi)
            other.moveTwips(0, 6000);
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtA()));
        // Moving the focus to another window runs no check on txtA, and the other window's button
        // still gets its click.
        test::click(other.cmdGo());
        QCOMPARE(f.checks, 0);
        QCOMPARE(other.goClicks, 1);
    }

    void lostFocusRunsAfterTheFocusHasMoved()
    {
        auto& f = forms::form<ProbeForm>();
        QString focusInHandler;
        int lostA = 0;
        f.onLoad = [&] {
            // Reads the focused name inside the handler. Seeing cmdGo there shows the handler runs
            // after the focus has moved on; it also upper-cases the field's text.
            f.onLostFocus(f.txtB(), [&] {
                focusInHandler = test::focusedName();
                f.txtB()->setText(f.txtB()->text().toUpper());
            });
            // txtA refuses every move, so its lost-focus counter must stay 0 after both the Tab
            // and the click.
            f.onLeaving(f.txtA(), [] { return false; });
            f.onLostFocus(f.txtA(), [&] { ++lostA; });
        };
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtB()));
        test::type(QStringLiteral("north"));
        test::key(Qt::Key_Tab);
        QCOMPARE(f.txtB()->text(), QStringLiteral("NORTH"));
        QCOMPARE(focusInHandler, QStringLiteral("cmdGo"));

        QVERIFY(test::focus(f.txtA()));
        lostA = 0;
        test::key(Qt::Key_Tab); // refused: the focus never left, so no lost focus
        test::click(f.cmdGo());
        QCOMPARE(lostA, 0);
        QCOMPARE(test::focusedName(), QStringLiteral("txtA"));
    }

    void aCheckThatUnloadsItsFormLeavesTheWidgetsForLater()
    {
        auto& f = forms::form<ProbeForm>();
        f.onLoad = [&f] {
            // The check unloads its own form and then returns isLoaded, which is still true while
            // the check runs, so the move is allowed.
            f.onLeaving(f.txtA(), [&f] {
                f.unload();
                return f.isLoaded(); // still there while the check runs
            });
        };
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtA()));
        QPointer<QLineEdit> field = f.txtA();
        test::click(f.cmdGo());
        // After the click the form is unloaded exactly once, but the field widget is destroyed
        // only when deferred deletes are flushed.
        QVERIFY(!f.isLoaded());
        QCOMPARE(f.unloads, 1);
        test::flushDeletes();
        QVERIFY(field.isNull());
    }

private:
    std::unique_ptr<test::WindowHome> home_;
    std::unique_ptr<forms::MsgBoxSeam> seam_;
};

QTEST_MAIN(FormsLeavingTest)
#include "forms_leaving_qtest.moc"
