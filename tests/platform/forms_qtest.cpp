// The life of a form: load, unload, hide, show, the close box, the Busy guard, key preview,
// Enter, MDI children, twips and the registry of shared instances.
#include "FormProbe.h"
#include "RealBoxes.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

#include <QGuiApplication>
#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace vantora;
using test::ProbeForm;

// A window whose one button lies beyond the size it is given.
class PlacedForm : public forms::Form {
public:
    // The control table goes to Form's constructor instead of a controlTable override, and the
    // window is made an MDI child.
    PlacedForm() : Form("frmPlaced", kControls) { setMdiChild(true); }

private:
    // Geometry is left, top, width, height in twips. At 15 per pixel, cmdFar starts at 100, 80 and
    // is 100 by 25 pixels, so its far corner is at 200, 105.
    static inline const forms::ControlSpec kControls[] = {
        {forms::Kind::Button, "cmdFar", "&FAR", {1500, 1200, 1500, 375}}, // to 200 x 105 pixels
    };
};

// No message-box seam is made here, so MsgBox shows real QMessageBox windows. They are answered by
// queued calls or by RealBoxes.
class FormsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { home_ = std::make_unique<test::WindowHome>(); }
    void cleanup() { home_.reset(); }

    void touchingAControlOfAnUnloadedFormLoadsIt()
    {
        auto& f = forms::form<ProbeForm>();
        QVERIFY(!f.isLoaded());
        // The first touch of a handle loads the window hidden: loads is 1 and the window is not
        // visible.
        f.txtA()->setText(QStringLiteral("x")); // touching loads, hidden
        QVERIFY(f.isLoaded());
        QVERIFY(!f.isVisible());
        QCOMPARE(f.loads, 1);
        QVERIFY(f.unload());
        QVERIFY(!f.isLoaded());
        // After an unload, touching a handle loads again with new widgets, so the text is empty
        // and the load handler has run twice.
        QCOMPARE(f.txtA()->text(), QString()); // fresh widgets, load handler again
        QCOMPARE(f.loads, 2);
        QCOMPARE(f.unloads, 1);
    }

    void unloadKeepsMembersAndDestroysWidgets()
    {
        auto& f = forms::form<ProbeForm>();
        QVERIFY(test::showForm(f));
        f.kept = QStringLiteral("kept");
        QPointer<QLineEdit> old = f.txtA();
        // Root is named after the form. Both root and field are destroyed once deferred deletes
        // are flushed, while the plain member kept keeps its value.
        QPointer<QWidget> oldRoot = f.root();
        QCOMPARE(oldRoot->objectName(), QStringLiteral("frmProbe"));
        QVERIFY(f.unload());
        QVERIFY(!f.isLoaded());
        QVERIFY(!f.isVisible());
        test::flushDeletes();
        QVERIFY(old.isNull());
        QVERIFY(oldRoot.isNull());
        QCOMPARE(f.kept, QStringLiteral("kept"));
        QCOMPARE(f.unloads, 1);
    }

    void hideAndShowDoNotLoadAgain()
    {
        auto& f = forms::form<ProbeForm>();
        f.show();
        f.txtA()->setText(QStringLiteral("typed"));
        f.hide();
        QVERIFY(f.isLoaded());
        QVERIFY(!f.isVisible());
        f.show();
        QVERIFY(f.isVisible());
        QCOMPARE(f.loads, 1);
        QCOMPARE(f.txtA()->text(), QStringLiteral("typed"));
    }

    void hideDuringLoadKeepsTheFormHidden()
    {
        auto& f = forms::form<ProbeForm>();
        // A hide() from inside load holds after the load; a later show() shows the form without
        // loading it again.
        f.onLoad = [&f] { f.hide(); };
        f.show();
        QVERIFY(f.isLoaded());
        QVERIFY(!f.isVisible());
        f.onLoad = nullptr;
        f.show(); // loaded: shows without loading again
        QVERIFY(f.isVisible());
        QCOMPARE(f.loads, 1);
    }

    void unloadDuringLoadLeavesTheFormUnloaded()
    {
        auto& f = forms::form<ProbeForm>();
        // An unload from inside load leaves the form unloaded, with one load and one unload
        // counted.
        f.onLoad = [&f] { f.unload(); };
        f.show();
        QVERIFY(!f.isLoaded());
        QCOMPARE(f.loads, 1);
        QCOMPARE(f.unloads, 1);
    }

    void closeBoxUnloadsUnlessRefused_data()
    {
        QTest::addColumn<bool>("mdi");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("top-level window") << false << false;
        QTest::newRow("top-level, refused") << false << true;
        QTest::newRow("MDI child") << true << false;
        QTest::newRow("MDI child, refused") << true << true;
    }
    void closeBoxUnloadsUnlessRefused()
    {
        QFETCH(bool, mdi);
        QFETCH(bool, refuse);
        test::PlainMdiHost mdiHost;
        mdiHost.install();
        QMdiArea* area = mdiHost.area;
        auto& f = forms::form<ProbeForm>();
        f.setMdiChild(mdi);
        f.refuseClose = refuse;
        QVERIFY(test::showForm(f));
        // The close request goes to the sub-window in MDI rows and to the root's QWindow
        // otherwise. refuseClose keeps the form loaded, counts no unload and keeps the sub-window.
        if (mdi)
            area->subWindowList().first()->close();
        else
            f.root()->windowHandle()->close();
        QCOMPARE(f.isLoaded(), refuse);
        QCOMPARE(f.unloads, refuse ? 0 : 1);
        if (mdi)
            QCOMPARE(area->subWindowList().size(), refuse ? 1 : 0);
    }

    void busyGuardDefersTheUnloadUntilTheHandlerEnds()
    {
        auto& f = forms::form<ProbeForm>();
        bool aliveInside = false;
        f.onGo = [&] {
            // Busy defers the close box's unload. Inside the handler the widgets still exist, the
            // form's cancel runs once, and the unload happens only after the handler returns.
            forms::Form::Busy busy(f); // a transfer serving the event loop
            f.root()->close();         // the close box meanwhile
            aliveInside = f.isLoaded() && f.txtA() != nullptr;
        };
        QVERIFY(test::showForm(f));
        QPointer<QLineEdit> field = f.txtA();
        test::click(f.cmdGo());
        QCOMPARE(f.goClicks, 1);
        QVERIFY(aliveInside);
        QCOMPARE(f.cancels, 1);
        QVERIFY(!f.isLoaded());
        QCOMPARE(f.unloads, 1);
        test::flushDeletes();
        QVERIFY(field.isNull());
    }

    void showRequestedAfterADeferredUnloadShowsAFreshForm()
    {
        auto& f = forms::form<ProbeForm>();
        f.show();
        {
            forms::Form::Busy busy(f);
            // Under Busy, unload returns false and is only deferred, so show() sees a form that is
            // still loaded. When Busy ends, the deferred unload runs and the requested show loads
            // a fresh copy: unloads 1, loads 2, visible.
            QVERIFY(!f.unload());
            f.show();
            QVERIFY(f.isLoaded());
            QCOMPARE(f.unloads, 0);
        }
        QCOMPARE(f.unloads, 1);
        QCOMPARE(f.loads, 2);
        QVERIFY(f.isVisible());
    }

    void keyPreviewSeesKeysBeforeTheControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain letter reaches the field") << int(Qt::Key_A) << 0 << "a";
        QTest::newRow("swallowed letter") << int(Qt::Key_X) << 0 << "";
        QTest::newRow("Ctrl+G swallowed") << int(Qt::Key_G) << int(Qt::ControlModifier) << "";
        // The preview swallows Ctrl+G only when Ctrl is the sole modifier, so Ctrl+Shift+G passes
        // on. It still types nothing, and ctrlG stays 0.
        QTest::newRow("Ctrl+Shift+G passes") << int(Qt::Key_G) << int(Qt::ControlModifier | Qt::ShiftModifier) << "";
    }
    void keyPreviewSeesKeysBeforeTheControl()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        auto& f = forms::form<ProbeForm>();
        f.setKeyPreview(true);
        QList<QKeyCombination> seen;
        int ctrlG = 0;
        bool fieldUntouched = true;
        // Records each key and whether txtA was still empty at that moment, which shows the form
        // saw the key first. X and Ctrl+G are swallowed by returning true.
        f.preview = [&](QKeyEvent* e) {
            seen << e->keyCombination();
            fieldUntouched = fieldUntouched && f.txtA()->text().isEmpty();
            if (e->key() == Qt::Key_X)
                return true;
            if (e->key() == Qt::Key_G && e->modifiers() == Qt::ControlModifier) {
                ++ctrlG;
                return true;
            }
            return false;
        };
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtA()));
        const auto mods = Qt::KeyboardModifiers(modifiers);
        test::key(Qt::Key(key), mods);
        QVERIFY(seen.contains(QKeyCombination(mods, Qt::Key(key))));
        QVERIFY(fieldUntouched); // the form saw the key before the field did
        QCOMPARE(f.txtA()->text(), text);
        QCOMPARE(ctrlG, key == Qt::Key_G && mods == Qt::ControlModifier ? 1 : 0);
    }

    void escapeInKeyPreviewUnloadsTheForm()
    {
        auto& f = forms::form<ProbeForm>();
        f.setKeyPreview(true);
        f.preview = [&f](QKeyEvent* e) {
            if (e->key() != Qt::Key_Escape)
                return false;
            // Unloads from inside the preview and swallows Esc. The flush at the end destroys the
            // widgets before the next test.
            f.unload();
            return true;
        };
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtB()));
        test::key(Qt::Key_Escape);
        QVERIFY(!f.isLoaded());
        QCOMPARE(f.unloads, 1);
        test::flushDeletes();
    }

    void enterRunsTheFieldsHandlerOrMovesOn()
    {
        auto& f = forms::form<ProbeForm>();
        int enters = 0;
        // Handlers are attached in onLoad, so they attach to the widgets this load makes.
        f.onLoad = [&] {
            f.onEnter(f.txtA(), [&] { ++enters; });
            f.enterAsTab(f.txtB());
        };
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.txtA()));
        // Return in txtA runs its Enter handler and the focus stays there. Keypad Enter in txtB,
        // made Tab-like by enterAsTab, moves to cmdGo, and Return there presses the button.
        test::key(Qt::Key_Return);
        QCOMPARE(enters, 1);
        QCOMPARE(test::focusedName(), QStringLiteral("txtA"));

        QVERIFY(test::focus(f.txtB()));
        test::key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(test::focusedName(), QStringLiteral("cmdGo"));
        test::key(Qt::Key_Return); // Enter on a focused button presses it
        QCOMPARE(f.goClicks, 1);
    }

    void mdiChildrenLiveInTheHostsArea()
    {
        test::PlainMdiHost mdiHost;
        mdiHost.install();
        QMdiArea* area = mdiHost.area;
        auto& f = forms::form<ProbeForm>();
        f.setMdiChild(true);
        bool hostFirst = false;
        // hostFirst holds only if mdiHost.calls is 1 and the host is already visible when the
        // child's load runs.
        f.onLoad = [&] { hostFirst = mdiHost.calls == 1 && mdiHost.host.isVisible(); };
        QVERIFY(test::showForm(f));
        QVERIFY(hostFirst);
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(area->subWindowList().first()->widget(), f.root());
        QCOMPARE(area->activeSubWindow()->widget(), f.root());
        // As a child the root is not a window of its own, and unloading removes its sub-window
        // from the area.
        QVERIFY(!f.root()->isWindow());
        QVERIFY(f.unload());
        QCOMPARE(area->subWindowList().size(), 0);
    }

    // A menu, a window hidden behind the next one (the ledger window behind its grid), and that
    // next one: closing or hiding the top child hands the keyboard to the menu, never to the
    // hidden window.
    void theKeyboardGoesToAChildStillShown_data()
    {
        QTest::addColumn<bool>("unload");
        QTest::newRow("top child unloaded") << true;
        QTest::newRow("top child hidden") << false;
    }
    void theKeyboardGoesToAChildStillShown()
    {
        QFETCH(bool, unload);
        test::PlainMdiHost mdiHost;
        mdiHost.install();
        // Three MDI children owned by this test, not by the registry, each with its own name.
        auto menu = std::make_unique<ProbeForm>(QStringLiteral("frmMenu"));
        auto behind = std::make_unique<ProbeForm>(QStringLiteral("frmBehind"));
        auto top = std::make_unique<ProbeForm>(QStringLiteral("frmTop"));
        for (ProbeForm* f : {menu.get(), behind.get(), top.get()})
            f->setMdiChild(true);
        QVERIFY(test::showForm(*menu));
        // The window behind shows the top one and hides itself (a ledger request and its grid).
        behind->onGo = [&] {
            top->show();
            behind->hide();
        };
        QVERIFY(test::showForm(*behind));
        test::click(behind->cmdGo());
        QVERIFY(test::focus(top->txtA()));
        if (unload)
            QVERIFY(top->unload());
        else
            top->hide();
        // The menu's sub-window becomes active and holds the focus, so the typed x lands in the
        // menu's txtA.
        QCOMPARE(mdiHost.area->activeSubWindow()->widget(), menu->root());
        QVERIFY(menu->root()->isAncestorOf(QApplication::focusWidget()));
        test::type(QStringLiteral("x"));
        QCOMPARE(menu->txtA()->text(), QStringLiteral("x"));
    }

    void closingTheMainWindowUnloadsItsChildrenFirst()
    {
        test::unloadOrder.clear();
        // The host factory shows HostForm and returns its area; it is called when an MDI child is
        // shown.
        forms::Form::setMdiHost([] {
            auto& host = forms::form<test::HostForm>();
            host.show();
            return host.area();
        });
        auto& child = forms::form<ProbeForm>();
        child.setMdiChild(true);
        QVERIFY(test::showForm(child));
        auto& host = forms::form<test::HostForm>();
        QCOMPARE(host.area()->subWindowList().size(), 1);
        // Closing the host's QWindow unloads the child first and the host after it, as unloadOrder
        // shows.
        host.rootIfLoaded()->windowHandle()->close(); // the main window's close box
        QCOMPARE(test::unloadOrder, QStringList({"frmProbe", "MDIProbe"}));
        QVERIFY(!child.isLoaded());
        QVERIFY(!host.isLoaded());
    }

    void aBusyChildOutlivesItsClosedMainWindow()
    {
        forms::Form::setMdiHost([] {
            auto& host = forms::form<test::HostForm>();
            host.show();
            return host.area();
        });
        auto& child = forms::form<ProbeForm>();
        child.setMdiChild(true);
        child.show();
        QPointer<QLineEdit> field = child.txtA();
        {
            // With the child busy, the host still unloads and its deletes are flushed. The child's
            // widgets survive, the child stays loaded and its cancel runs once. Leaving the scope
            // unloads the child, and its widgets go at the next flush.
            forms::Form::Busy busy(child); // a download still running in the child
            QVERIFY(forms::form<test::HostForm>().unload());
            test::flushDeletes();
            QVERIFY(!field.isNull());
            QVERIFY(child.isLoaded());
            QCOMPARE(child.cancels, 1);
        }
        QVERIFY(!child.isLoaded());
        test::flushDeletes();
        QVERIFY(field.isNull());
    }

    void mdiChildWithoutHostIsATopLevelWindow()
    {
        auto& f = forms::form<ProbeForm>();
        // With no MDI host set, an MDI child is shown as a top-level window instead.
        f.setMdiChild(true);
        f.show();
        QVERIFY(f.root()->isWindow());
        QVERIFY(f.isVisible());
    }

    void geometryIsInTwips()
    {
        // twips converts twips to pixels at 15 per pixel, rounding to nearest: 5055 gives 337,
        // 4225 gives 281.67 and so 282, and -15 gives -1.
        QCOMPARE(forms::twips(5055), 337);
        QCOMPARE(forms::twips(4225), 282);
        QCOMPARE(forms::twips(-15), -1);
        auto& f = forms::form<ProbeForm>();
        // setSizeTwips takes height, then width: 2805 / 15 = 187 pixels high and 2775 / 15 = 185
        // wide.
        f.setSizeTwips(2805, 2775);
        QCOMPARE(f.root()->size(), QSize(185, 187));
        // moveTwips takes top, then left: 3900 / 15 = 260 across and 1700 / 15 = 113.3, so 113
        // down. topTwips reads whole pixels back times 15, giving 1695.
        f.moveTwips(1700, 3900);
        QCOMPARE(f.root()->pos(), QPoint(260, 113));
        QCOMPARE(f.topTwips(), 1695); // whole pixels
        // The argument is taken off the vertical space before halving, so the window sits 500
        // twips above the true centre. The expected position is worked out in twips and then
        // converted.
        f.centre(1000);
        const QRect screen = f.root()->screen()->geometry();
        const int left = (screen.width() * 15 - 185 * 15) / 2;
        const int top = (screen.height() * 15 - 187 * 15 - 1000) / 2;
        QCOMPARE(f.root()->pos(), screen.topLeft() + QPoint(forms::twips(left), forms::twips(top)));
    }

    void mdiChildCentresInTheArea()
    {
        test::PlainMdiHost mdiHost(QSize(640, 480));
        mdiHost.install();
        QMdiArea* area = mdiHost.area;
        auto& f = forms::form<ProbeForm>();
        f.setMdiChild(true);
        // 3000 twips high and 4500 wide give 200 by 300 pixels, so the sub-window is 300 wide and
        // 200 high. centre() with no argument centres it in the area's viewport.
        f.setSizeTwips(3000, 4500); // 200 x 300 pixels
        f.centre();
        QWidget* sub = area->subWindowList().first();
        QCOMPARE(sub->size(), QSize(300, 200));
        const QSize space = area->viewport()->size();
        QCOMPARE(sub->pos(), QPoint(forms::twips((space.width() * 15 - 4500) / 2),
                                    forms::twips((space.height() * 15 - 3000) / 2)));
    }

    void aWindowGrowsToHoldItsControlsAndWidensAsFarAsTheAreaLets()
    {
        test::PlainMdiHost mdiHost(QSize(640, 480));
        mdiHost.install();
        PlacedForm f;
        f.setSizeTwips(1500, 1500); // 100 x 100 pixels, frame included: too small for its button
        // Enlarges the inside to the farthest control corner plus 60 twips (4 pixels): 204 by 109.
        // A second call finds nothing more to hold.
        f.growToHoldControls(60);
        auto* sub = qobject_cast<QMdiSubWindow*>(f.root()->parentWidget());
        QVERIFY(sub);
        const QSize inside = sub->size().shrunkBy(sub->contentsMargins());
        QCOMPARE(inside, QSize(200 + 4, 105 + 4)); // the button's far corner and the gap
        f.growToHoldControls(60);
        QCOMPARE(sub->size().shrunkBy(sub->contentsMargins()), inside); // nothing more to hold
        // Widening stops at the area's edge, and the window moves left to stay in it.
        f.moveTwips(0, 4500);
        const int before = sub->width();
        const int added = f.widenBy(5000);
        QCOMPARE(sub->width(), mdiHost.area->viewport()->width());
        QCOMPARE(added, sub->width() - before);
        QCOMPARE(sub->x(), 0);
        QCOMPARE(f.widenBy(10), 0);
    }

    void showModalReturnsWhenTheFormCloses()
    {
        auto& f = forms::form<ProbeForm>();
        bool wasModal = false;
        // The queued call runs inside showModal's own event loop, where it finds the root modal
        // and closes it. showModal returns only after that close has unloaded the form.
        QMetaObject::invokeMethod(
            qApp,
            [&f, &wasModal] {
                wasModal = f.root()->isModal();
                f.root()->windowHandle()->close();
            },
            Qt::QueuedConnection);
        f.showModal();
        QVERIFY(wasModal);
        QVERIFY(!f.isLoaded());
        QCOMPARE(f.unloads, 1);
    }

    void realMessageBoxesShowTheirStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("result");
        // Each row pairs a style number with the icon, buttons, button pressed and result
        // expected. 0 is plain OK, 4 Yes/No with no icon, 16 critical, 64 information, and 36 (4
        // plus 32) Yes/No with the question icon. The answer comes back as 1 for OK, 6 for Yes and
        // 7 for No.
        QTest::newRow("plain") << 0 << int(QMessageBox::NoIcon) << int(QMessageBox::Ok) << int(QMessageBox::Ok) << 1;
        QTest::newRow("yes/no, no icon") << 4 << int(QMessageBox::NoIcon)
                                         << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No) << 7;
        QTest::newRow("critical") << 16 << int(QMessageBox::Critical) << int(QMessageBox::Ok) << int(QMessageBox::Ok) << 1;
        QTest::newRow("information") << 64 << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                     << int(QMessageBox::Ok) << 1;
        QTest::newRow("yes/no question") << 36 << int(QMessageBox::Question)
                                         << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes) << 6;
    }
    void realMessageBoxesShowTheirStyle()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, result);
        QString title, text;
        int shownIcon = -1;
        int shownButtons = 0;
        // The queued call runs once the box's modal loop is going. It reads the title, text, icon
        // and buttons, then presses the row's button; with no box active it records nothing and
        // the comparisons fail.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                title = box->windowTitle();
                text = box->text();
                shownIcon = box->icon();
                shownButtons = int(box->standardButtons());
                box->button(QMessageBox::StandardButton(press))->click();
            },
            Qt::QueuedConnection);
        QCOMPARE(forms::MsgBox(QStringLiteral("Line one\r\nline <two>"), style), result);
        QCOMPARE(title, QStringLiteral("VANTORA"));
        // The CR LF becomes a plain newline and <two> stays as written. The title falls back to
        // VANTORA when none is given.
        QCOMPARE(text, QStringLiteral("Line one\nline <two>"));
        QCOMPARE(shownIcon, icon);
        QCOMPARE(shownButtons, buttons);
    }

    // A window is never destroyed under a box its handler waits in: an unload asked for while
    // the box stands (by code, the close box, every window at the program's end) waits until
    // the handler that showed it has returned: it goes on with its own widgets meanwhile, and
    // touching one of its controls does not load the window a second time.
    void anUnloadWhileABoxStandsWaitsUntilTheBoxHasReturned_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("unloaded by code") << "unload";
        QTest::newRow("closed from its frame") << "frame";
        QTest::newRow("every window unloaded") << "all";
    }
    void anUnloadWhileABoxStandsWaitsUntilTheBoxHasReturned()
    {
        QFETCH(QString, way);
        auto& f = forms::form<ProbeForm>();
        test::RealBoxes boxes;
        bool waited = false;
        // RealBoxes runs this while the "Saved." box is up. It asks for the unload in the row's
        // way and flushes deferred deletes, then records whether the box, the form and the unload
        // count are all unchanged.
        boxes.at(QStringLiteral("Saved."), [&](QMessageBox* box) {
            if (way == QLatin1String("unload"))
                QVERIFY(!f.unload());
            else if (way == QLatin1String("frame"))
                f.root()->windowHandle()->close();
            else
                forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            waited = box->isVisible() && f.isLoaded() && f.unloads == 0;
        });
        QString typedAfter;
        bool loadedAfter = false;
        // After MsgBox returns, the handler still reads its own field and writes txtB. loads stays
        // 1, because touching txtB does not load the window a second time.
        f.onGo = [&] {
            QPointer<QLineEdit> field = f.txtA();
            forms::MsgBox(QStringLiteral("Saved."));
            if (field)
                typedAfter = field->text();
            loadedAfter = f.isLoaded();
            f.txtB()->setText(QStringLiteral("after the box"));
        };
        QVERIFY(test::showForm(f));
        f.txtA()->setText(QStringLiteral("kept"));
        test::click(f.cmdGo());
        QVERIFY(boxes.found);
        QVERIFY(waited);
        QCOMPARE(typedAfter, QStringLiteral("kept"));
        QVERIFY(loadedAfter);
        // The deferred unload has happened by the time the click handler returns.
        QVERIFY(!f.isLoaded());
        QCOMPARE(f.loads, 1);
        QCOMPARE(f.unloads, 1);
        test::flushDeletes();
    }

    void theHookRunsAfterTheLastUnload()
    {
        int ended = 0;
        // The hook runs when the last of the shown windows goes: unloading a leaves b, and
        // unloading b ends it.
        forms::Form::setAfterLastUnload([&] { ++ended; });
        auto& a = forms::form<ProbeForm>();
        auto& b = forms::form<test::OtherForm>();
        a.show();
        b.show();
        a.unload();
        QCOMPARE(ended, 0);
        b.unload();
        QCOMPARE(ended, 1);
    }

    // No run goes on with no window in front of the clerk: the last window shown that goes
    // (closed from its frame, unloaded, hidden) ends it, though another is loaded and hidden
    // behind it. Inside a handler it is judged when the handler returns, so a handler that
    // hides its window and shows the next does not end it; nor does an MDI child that goes while
    // its main window stays.
    void theHookRunsWhenNoWindowIsLeftShown_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("mdi");
        QTest::addColumn<int>("ends");
        QTest::newRow("closed from its frame") << "frame" << false << 1;
        QTest::newRow("unloaded") << "unload" << false << 1;
        QTest::newRow("hidden") << "hide" << false << 1;
        QTest::newRow("hidden by its own handler") << "handler hides" << false << 1;
        QTest::newRow("hidden by its handler, which shows the other") << "handler hides, shows" << false << 0;
        QTest::newRow("an MDI child closed from its frame") << "frame" << true << 0;
        QTest::newRow("an MDI child hidden") << "hide" << true << 0;
        QTest::newRow("the main window closed from its frame") << "host frame" << true << 1;
    }
    void theHookRunsWhenNoWindowIsLeftShown()
    {
        QFETCH(QString, way);
        QFETCH(bool, mdi);
        QFETCH(int, ends);
        int ended = 0;
        forms::Form::setAfterLastUnload([&] { ++ended; });
        if (mdi) {
            forms::Form::setMdiHost([] {
                auto& host = forms::form<test::HostForm>();
                host.show();
                return host.area();
            });
        }
        auto& behind = forms::form<test::OtherForm>();
        // behind is loaded but not shown, so it never counts as a window left in front.
        behind.hide(); // loaded and never shown, as the start keeps the parameter window
        auto& f = forms::form<ProbeForm>();
        f.setMdiChild(mdi);
        // The handler hides f. In the "handler hides, shows" row it also shows behind before
        // returning, so a window is still shown when the check is made.
        f.onGo = [&] {
            f.hide();
            if (way == QLatin1String("handler hides, shows"))
                behind.show();
        };
        QVERIFY(test::showForm(f));
        QCOMPARE(ended, 0);

        // The close goes to the MDI sub-window, to f's own window or to the host's window. The
        // other rows unload, hide, or click cmdGo to run onGo.
        if (way == QLatin1String("frame") && mdi)
            forms::form<test::HostForm>().area()->subWindowList().first()->close();
        else if (way == QLatin1String("frame"))
            f.root()->windowHandle()->close();
        else if (way == QLatin1String("host frame"))
            forms::form<test::HostForm>().root()->windowHandle()->close();
        else if (way == QLatin1String("unload"))
            QVERIFY(f.unload());
        else if (way == QLatin1String("hide"))
            f.hide();
        else
            test::click(f.cmdGo());
        QCOMPARE(ended, ends);
        // behind stays loaded in every row, so the hook runs even while a hidden window is still
        // loaded.
        QVERIFY(behind.isLoaded());
    }

    // Asked to end from outside (a signal) while a busy window's handler waits in a Yes/No box:
    // the box is answered as its Esc would, the boxes after it answer at once, the work is
    // cancelled, and once the handler has returned the program ends, though the handler showed
    // another window on its way out.
    void aProgramEndFromOutsideAnswersTheBoxesAndEndsWhenTheHandlerReturns()
    {
        int ended = 0;
        forms::Form::setAfterLastUnload([&] { ++ended; });
        auto& f = forms::form<ProbeForm>();
        int asked = 0, told = 0, endedInside = -1;
        QString typed = QStringLiteral("not asked");
        f.onGo = [&] {
            // Busy covers the whole handler, so the program's end waits for it to return.
            forms::Form::Busy busy(f);
            // Program end begins from inside the first box's loop. That box answers No; the boxes
            // after it answer at once, with OK and an empty InputBox result.
            QMetaObject::invokeMethod(qApp, [] { forms::Form::beginProgramEnd(); }, Qt::QueuedConnection);
            asked = forms::MsgBox(QStringLiteral("Replace the database?"), vbYesNo);
            told = forms::MsgBox(QStringLiteral("The query was stopped."));
            typed = forms::InputBox(QStringLiteral("Enter File Name "), QStringLiteral("File Name"), QStringLiteral("x"));
            // Shows another window on the way out. endedInside records that the hook has not run
            // while the handler is still going.
            forms::form<test::OtherForm>().show();
            endedInside = ended;
        };
        // Nobody answers a box here: one still up after a while is closed, and the test fails.
        bool waited = false;
        // Closes any modal box still up after 5000 ms and marks waited, so a box left open fails
        // the test instead of blocking it.
        QTimer unstick;
        connect(&unstick, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                waited = true;
                box->close();
            }
        });
        unstick.start(5000);
        QVERIFY(test::showForm(f));
        test::click(f.cmdGo());
        unstick.stop();

        QVERIFY(!waited);
        QCOMPARE(asked, int(vbNo));
        QCOMPARE(told, int(vbOK));
        QCOMPARE(typed, QString());
        // The work was cancelled once, the form is unloaded, the hook ran once, and programEnding
        // stays true afterwards.
        QCOMPARE(f.cancels, 1);
        QCOMPARE(endedInside, 0);
        QVERIFY(!f.isLoaded());
        QCOMPARE(ended, 1);
        QVERIFY(forms::Form::programEnding());
    }

    // Once the program's end has begun no window comes back: showing or loading one does nothing,
    // and a handler still running that touches a control of a window already unloaded reaches a
    // stand-in that is never shown and whose signals reach no handler.
    void noWindowIsLoadedOrShownOnceTheEndHasBegun()
    {
        // A hook that does nothing, since unloading gone, the only shown window, reaches it.
        forms::Form::setAfterLastUnload([] {});
        auto& gone = forms::form<ProbeForm>();
        auto& hidden = forms::form<test::OtherForm>();
        gone.show();
        hidden.load();
        QVERIFY(gone.unload());
        // From here on, show and load leave every window as it is.
        forms::Form::markProgramEnd();

        gone.show();
        hidden.show();
        gone.load();
        QVERIFY(!gone.isLoaded());
        QVERIFY(!hidden.isVisible());
        // For the unloaded form, txtA gives a non-null widget that is never shown, the same one
        // each call. Clicking cmdGo on it reaches no onGo handler.
        QLineEdit* field = gone.txtA();
        QVERIFY(field);
        field->setText(QStringLiteral("typed during the end"));
        gone.cmdGo()->click();
        QVERIFY(!gone.isLoaded());
        QVERIFY(!field->isVisible());
        QCOMPARE(gone.loads, 1);
        QCOMPARE(gone.goClicks, 0);
        QCOMPARE(gone.txtA(), field); // the same stand-in every time
        QVERIFY(!forms::Form::anyShown());
    }

    void oneSharedInstancePerWindowType()
    {
        // made counts OtherForm constructions. Registering builds none, and the first formByName
        // builds it once.
        test::OtherForm::made = 0;
        forms::registerForm<test::OtherForm>();
        QCOMPARE(test::OtherForm::made, 0); // created on first use only
        forms::Form* byName = forms::formByName(QStringLiteral("FRMOTHER"));
        QVERIFY(byName);
        QCOMPARE(test::OtherForm::made, 1);
        QCOMPARE(byName, &forms::form<test::OtherForm>());
        // Lookup ignores case: "FRMOTHER" and "frmOther" both reach the same instance.
        QCOMPARE(forms::formByName(QStringLiteral("frmOther")), byName);
        QCOMPARE(test::OtherForm::made, 1);
        QCOMPARE(&forms::form<ProbeForm>(), &forms::form<ProbeForm>());
        QCOMPARE(forms::formByName(QStringLiteral("frmProbe")), &forms::form<ProbeForm>());
        QVERIFY(!forms::formByName(QStringLiteral("frmNowhere")));

        QPointer<forms::Form> old = byName;
        // resetForTests destroys the shared instances but keeps the factories, so the next lookup
        // builds a second OtherForm.
        forms::resetForTests();
        QVERIFY(old.isNull());
        QVERIFY(forms::formByName(QStringLiteral("frmOther"))); // the factory stays
        QCOMPARE(test::OtherForm::made, 2);
    }

    void aFormThatDeletesItselfIsMadeAnewOnItsNextUse()
    {
        auto* first = &forms::form<ProbeForm>();
        // With delete-on-unload, unloading destroys the shared instance once deferred deletes are
        // flushed. form<ProbeForm>() then builds a new one with default members.
        first->setDeleteOnUnload(true);
        first->kept = QStringLiteral("first");
        first->show();
        QPointer<forms::Form> gone = first;
        first->unload();
        test::flushDeletes();
        QVERIFY(gone.isNull());
        QCOMPARE(forms::form<ProbeForm>().kept, QString());
    }

private:
    // Made in init and reset in cleanup, so each test starts with no windows left from the one
    // before.
    std::unique_ptr<test::WindowHome> home_;
};

QTEST_MAIN(FormsTest)
#include "forms_qtest.moc"
