// What every window stands on: the handler boundary, windows built from control tables with
// checked handles, Esc as an option, unloads that take effect at once, the got-focus hook, key
// preview over an open combo list, the text box's rules, the date field, instances beside the
// shared one and the file dialog's seam.
#include "FormProbe.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "platform/Db.h"
#include "platform/forms/DateField.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/TextBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace vantora;
using forms::Kind;

namespace {

// Records, in order, the load, unload and got-focus notices the windows below give. init clears it
// before each test, so a comparison sees one test's notices only.
QStringList events;

// A window made from a table, with handles on some of its controls.
class TableForm : public forms::Form {
public:
    static constexpr const char* kName = "frmTable";
    // Key preview is on, so formKeyPress sees each key before the focused control and before the
    // Esc action. The Esc, F3, F5 and combo-list tests rely on this.
    TableForm() : Form(QString::fromLatin1(kName)) { setKeyPreview(true); }

    // Each Ctl names a row of the table below and reaches the widget built from that row.
    // checkControls reports a handle whose name has no row or whose row builds another widget
    // type; here every handle matches.
    forms::Ctl<QGroupBox> Frame1{this, "Frame1"};
    forms::Ctl<QLineEdit> Text1{this, "Text1"};
    forms::Ctl<QComboBox> Combo1{this, "Combo1"};
    forms::Ctl<QLineEdit> Text2{this, "Text2"};
    forms::Ctl<QPushButton> cmdOk{this, "cmdOk"};
    forms::Ctl<QPushButton> cmdHidden{this, "cmdHidden"};

    // These hooks let a test put behaviour into the handlers wired below. An empty hook makes its
    // handler do nothing, except leavingText1, whose absence lets the focus leave Text1.
    std::function<void()> onOk;
    std::function<void()> onEnterText1;
    std::function<bool()> leavingText1;
    std::function<bool(QKeyEvent*)> preview;
    std::function<void()> load;
    std::function<void()> unloadHandler;
    // Counts formResize calls; the background test reads it before and after a resize to see that
    // one was reported.
    int resizes = 0;
    // Stays invalid unless a test sets it, and while invalid paintBackground paints nothing.
    QColor background;

protected:
    // Rows give kind, name, caption (nullptr for none), geometry in twips as left, top, width and
    // height, then options. Row order is also the Tab order. Example: Text1's 1800, 240, 1335, 315
    // become 120, 16, 89, 21 pixels at 15 twips per pixel.
    std::span<const forms::ControlSpec> controlTable() const override
    {
        // Static, so the span returned keeps pointing at live data after the call has returned.
        static const forms::ControlSpec table[] = {
            {Kind::Frame, "Frame1", "ENTER PARAMETER", {120, 120, 3600, 2400}},
            {Kind::Label, "Label1", "&ACCOUNT NO.", {240, 270, 1455, 255}, {.parent = "Frame1", .buddy = "Text1"}},
            {Kind::TextBox, "Text1", nullptr, {1800, 240, 1335, 315}, {.parent = "Frame1", .maxLength = 5}},
            {Kind::ComboBox, "Combo1", nullptr, {1800, 600, 1335, 315}, {.parent = "Frame1"}},
            {Kind::TextBox, "Text2", "start", {1800, 960, 1335, 315}, {.parent = "Frame1"}},
            {Kind::Button, "cmdOk", "&OK", {480, 1800, 855, 375}, {.parent = "Frame1", .face = QColor(255, 192, 128)}},
            {Kind::Button, "cmdHidden", "&HIDDEN", {}, {.hidden = true}},
        };
        return table;
    }
    // Runs once the table's widgets exist, so Combo1 can be filled and the handlers attached to
    // real controls.
    void wire() override
    {
        Combo1->addItems({QStringLiteral("one"), QStringLiteral("two")});
        onClick(cmdOk, [this] {
            if (onOk)
                onOk();
        });
        onEnter(Text1, [this] {
            if (onEnterText1)
                onEnterText1();
        });
        // Returns true, letting the focus leave, when leavingText1 is empty; otherwise the hook
        // decides, and false keeps the focus in Text1.
        onLeaving(Text1, [this] { return !leavingText1 || leavingText1(); });
        // Only Text2 has a got-focus hook, so clicking or tabbing into Text1 adds no notice.
        onGotFocus(Text2, [] { events << QStringLiteral("got Text2"); });
    }
    void formLoad() override
    {
        // The notice comes before the hook, so a throwing load hook still leaves "load frmTable"
        // recorded.
        events << QStringLiteral("load %1").arg(name());
        if (load)
            load();
    }
    void formUnload() override
    {
        // The notice is written before the test's hook runs, so the order check in the unload test
        // sees it even if the hook does more work.
        events << QStringLiteral("unload %1").arg(name());
        if (unloadHandler)
            unloadHandler();
    }
    // True swallows the key, so neither the focused control nor the Esc action sees it. With no
    // preview hook, every key passes through.
    bool formKeyPress(QKeyEvent* e) override { return preview && preview(e); }
    void formResize() override { ++resizes; }
    // Returns false while no colour is set. Once one is set it fills the painter's whole window
    // rectangle and returns true; the background test samples that fill near the bottom-right
    // corner.
    bool paintBackground(QPainter& p) override
    {
        if (!background.isValid())
            return false;
        p.fillRect(p.window(), background);
        return true;
    }
};

// A second window with a single button. Its load notice lets a test see it load after frmTable's
// unload.
class NextForm : public forms::Form {
public:
    static constexpr const char* kName = "frmNext";
    NextForm() : Form(QString::fromLatin1(kName)) {}

protected:
    std::span<const forms::ControlSpec> controlTable() const override
    {
        static const forms::ControlSpec table[] = {{Kind::Button, "cmdOk", "&OK", {120, 120, 855, 375}}};
        return table;
    }
    // Writes a load notice only; this window has no unload notice, so the event list shows just
    // its load.
    void formLoad() override { events << QStringLiteral("load %1").arg(name()); }
};

// A field and a group of three options.
class OptionsForm : public forms::Form {
public:
    // Three option buttons with no group named in the table. They still act as one group: choosing
    // one by its access key unchecks the others as the focus moves.
    static constexpr const char* kName = "frmOptions";
    OptionsForm() : Form(QString::fromLatin1(kName)) {}

protected:
    std::span<const forms::ControlSpec> controlTable() const override
    {
        static const forms::ControlSpec table[] = {
            {Kind::TextBox, "Text1", nullptr, {120, 120, 1335, 315}},
            {Kind::OptionButton, "Opt1", "&One", {120, 600, 1335, 315}},
            {Kind::OptionButton, "Opt2", "&Two", {120, 960, 1335, 315}},
            {Kind::OptionButton, "Opt3", "T&hree", {120, 1320, 1335, 315}},
        };
        return table;
    }
};

// Controls on the pages of a tab control, between controls outside it.
class PagesForm : public forms::Form {
public:
    static constexpr const char* kName = "frmPages";
    PagesForm() : Form(QString::fromLatin1(kName)) {}
    // The only handle on this window. The test reads the tab bar and switches pages through it;
    // the other controls are found by object name.
    forms::Ctl<QTabWidget> Tabs{this, "Tabs"};

protected:
    std::span<const forms::ControlSpec> controlTable() const override
    {
        static const forms::ControlSpec table[] = {
            {Kind::TextBox, "TextA", nullptr, {120, 120, 1335, 315}},
            {Kind::Tabs, "Tabs", "&One|&Two", {120, 600, 6000, 3000}},
            {Kind::Grid, "GridOne", nullptr, {120, 120, 3000, 1200}, {.parent = "Tabs", .page = 0}},
            {Kind::TextBox, "TextOne", nullptr, {120, 1500, 1335, 315}, {.parent = "Tabs", .page = 0}},
            {Kind::Grid, "GridTwo", nullptr, {120, 120, 3000, 1200}, {.parent = "Tabs", .page = 1}},
            {Kind::Grid, "GridB", nullptr, {120, 3800, 3000, 1200}},
        };
        return table;
    }
};

// Handles that do not match the table: a missing name and a control of another type.
class WrongHandles : public forms::Form {
public:
    static constexpr const char* kName = "frmWrong";
    WrongHandles() : Form(QString::fromLatin1(kName)) {}
    forms::Ctl<QLineEdit> Text9{this, "Text9"};
    // cmdOk names a row that exists, but that row builds a Button, so this QLineEdit handle has
    // the wrong type. Text9 names no row at all.
    forms::Ctl<QLineEdit> cmdOk{this, "cmdOk"};

protected:
    std::span<const forms::ControlSpec> controlTable() const override
    {
        static const forms::ControlSpec table[] = {{Kind::Button, "cmdOk", "&OK", {120, 120, 855, 375}}};
        return table;
    }
};

// Each test starts with a fresh window home and a message-box seam. The four table windows are
// registered again in init.
class FoundationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHome> home_;
    // Records each MsgBox call with its style, title and text, and answers file dialogs, so no box
    // waits for a click.
    std::unique_ptr<forms::MsgBoxSeam> boxes_;

private slots:
    void init()
    {
        home_ = std::make_unique<test::WindowHome>();
        boxes_ = std::make_unique<forms::MsgBoxSeam>();
        events.clear();
        // Registration lets forms::form, forms::showWindow and forms::formByName reach these
        // windows by type and by name.
        forms::registerForm<TableForm>();
        forms::registerForm<NextForm>();
        forms::registerForm<OptionsForm>();
        forms::registerForm<PagesForm>();
    }
    void cleanup()
    {
        boxes_.reset();
        home_.reset();
        // The throwing handlers set the hourglass, so the default pointer is put back for the next
        // test.
        forms::setMousePointer(forms::vbDefault);
    }

    // An option's access key chooses it and takes the focus, also from another option of its
    // group (where Qt keeps Tab on the focused option alone).
    void anOptionsAccessKeyChoosesItAndTakesTheFocus()
    {
        auto& f = forms::form<OptionsForm>();
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.ctl<QLineEdit>("Text1")));
        // Each step is Alt plus the underlined letter: T of &Two, h of T&hree, O of &One. The last
        // step jumps from Opt1 to Opt3 inside the same group.
        const std::pair<Qt::Key, const char*> steps[] = {
            {Qt::Key_T, "Opt2"}, {Qt::Key_H, "Opt3"}, {Qt::Key_O, "Opt1"}, {Qt::Key_H, "Opt3"}};
        for (const auto& [key, name] : steps) {
            test::key(key, Qt::AltModifier);
            QCOMPARE(test::focusedName(), QString::fromLatin1(name));
            QVERIFY(f.ctl<QRadioButton>(name)->isChecked());
        }
        f.unload();
    }

    void aThrowingHandlerGivesABoxAndTheWindowGoesOn_data()
    {
        // Each row names a place a handler runs from: a button click, Enter in Text1, Text1's
        // leaving check, key preview, and a timer.
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("enter") << "enter";
        QTest::newRow("leaving check") << "leaving";
        QTest::newRow("key preview") << "key";
        QTest::newRow("timer") << "timer";
    }
    void aThrowingHandlerGivesABoxAndTheWindowGoesOn()
    {
        QFETCH(QString, how);
        auto& f = forms::form<TableForm>();
        // fail sets the hourglass before it throws, so the test also sees the pointer put back
        // after the failure. Its message is the text the box must carry.
        auto fail = [] {
            forms::setMousePointer(forms::vbHourglass);
            throw db::Error("no such table: TRANFAS");
        };
        QVERIFY(test::showForm(f));
        if (how == "click") {
            f.onOk = fail;
            test::click(f.cmdOk());
        } else if (how == "enter") {
            f.onEnterText1 = fail;
            QVERIFY(test::focus(f.Text1()));
            test::key(Qt::Key_Return);
        } else if (how == "leaving") {
            // A check that throws counts as a refusal, so the Tab is dropped and Text1 keeps the
            // focus.
            f.leavingText1 = [&]() -> bool { fail(); return true; };
            QVERIFY(test::focus(f.Text1()));
            test::key(Qt::Key_Tab);
            QCOMPARE(test::focusedName(), QStringLiteral("Text1")); // a failed check keeps the focus
        } else if (how == "key") {
            f.preview = [&](QKeyEvent* e) -> bool {
                if (e->key() == Qt::Key_F5)
                    fail();
                return false;
            };
            test::key(Qt::Key_F5);
        } else {
            // The timer fires from the event loop, not from this call, so QTRY_COMPARE waits for
            // the box instead of checking at once.
            QTimer* t = f.addTimer("Timer1", 1, fail);
            t->setSingleShot(true);
            t->start();
            QTRY_COMPARE(boxes_->boxes().size(), 1);
        }

        // Every way gives exactly one box: the critical style, the title "Error", and text that
        // starts with the window's name and holds "failed:", a CR LF, then the exception's
        // message.
        QCOMPARE(boxes_->boxes().size(), 1);
        const forms::MsgBoxCall box = boxes_->boxes().first();
        QCOMPARE(box.style, vbCritical);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY2(box.text.startsWith(QStringLiteral("frmTable")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("failed:\r\nno such table: TRANFAS")), qPrintable(box.text));
        QCOMPARE(forms::mousePointer(), forms::vbDefault);
        // Still loaded and working.
        QVERIFY(f.isLoaded());
        // Clearing the throwing check lets the focus move again. The click that follows must reach
        // the new onOk hook exactly once.
        f.leavingText1 = nullptr;
        int oks = 0;
        f.onOk = [&] { ++oks; };
        test::click(f.cmdOk());
        QCOMPARE(oks, 1);
    }

    void aThrowingLoadStillLeavesTheWindowOpen()
    {
        auto& f = forms::form<TableForm>();
        // A std::runtime_error from formLoad ends in a single box reading "Loading frmTable
        // failed:", CR LF and the message. The window is still loaded and shown afterwards.
        f.load = [] { throw std::runtime_error("database is locked"); };
        QVERIFY(test::showForm(f));
        QVERIFY(f.isLoaded());
        QCOMPARE(boxes_->texts(), QStringList{QStringLiteral("Loading frmTable failed:\r\ndatabase is locked")});
    }

    void theTableBuildsPlacesAndOrdersTheControls()
    {
        auto& f = forms::form<TableForm>();
        QVERIFY(test::showForm(f));
        QCOMPARE(f.Text1->parentWidget(), static_cast<QWidget*>(f.Frame1()));
        // Geometry is relative to Frame1, the parent. 1800, 240, 1335, 315 twips divided by 15
        // give 120, 16, 89, 21 pixels.
        QCOMPARE(f.Text1->geometry(), QRect(120, 16, 89, 21)); // twips to pixels
        QCOMPARE(f.Frame1->title(), QStringLiteral("ENTER PARAMETER"));
        QCOMPARE(f.Text2->text(), QStringLiteral("start"));
        // The face option sets the button's palette Button role, not its style sheet.
        QCOMPARE(f.cmdOk->palette().color(QPalette::Button), QColor(255, 192, 128));
        QVERIFY(f.cmdHidden->isHidden());
        // Label1 has no handle, so it is found by object name under root. Its buddy comes from the
        // row's .buddy option.
        QCOMPARE(f.root()->findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), static_cast<QWidget*>(f.Text1()));
        // Tab follows the table.
        QVERIFY(test::focus(f.Text1()));
        QStringList seen{test::focusedName()};
        // Three Tabs from Text1 visit the three focusable rows after it. The frame and the label
        // take no stop, and cmdHidden is hidden.
        for (int i = 0; i < 3; ++i) {
            test::key(Qt::Key_Tab);
            seen << test::focusedName();
        }
        QCOMPARE(seen, (QStringList{"Text1", "Combo1", "Text2", "cmdOk"}));
        // An empty string means every handle found a control of its own type.
        QCOMPARE(f.checkControls(), QString());
    }

    // Tab and Shift+Tab go round the whole window in the table's order, into the tab control's
    // shown page and out of it again.
    void tabGoesThroughTheControlsOnTabPagesAndOut()
    {
        auto& f = forms::form<PagesForm>();
        QVERIFY(test::showForm(f));
        // The tab bar has a Tab stop of its own. Its object name is read here so the expected
        // walks can include it.
        const QString tabBar = f.Tabs->tabBar()->objectName();
        QVERIFY(test::focus(f.root()->findChild<QWidget*>(QStringLiteral("TextA"))));
        // Collects the starting focus and five moves, six names in all, so each walk wraps round
        // once.
        const auto walk = [](Qt::Key key) {
            QStringList seen{test::focusedName()};
            for (int i = 0; i < 5; ++i) {
                test::key(key);
                seen << test::focusedName();
            }
            return seen;
        };
        // With page 0 shown, the walk goes TextA, the tab bar, page 0's rows in table order, then
        // GridB after the tab control, and back to TextA. Shift+Tab gives the exact reverse.
        QCOMPARE(walk(Qt::Key_Tab), (QStringList{"TextA", tabBar, "GridOne", "TextOne", "GridB", "TextA"}));
        QCOMPARE(walk(Qt::Key_Backtab), (QStringList{"TextA", "GridB", "TextOne", "GridOne", tabBar, "TextA"}));
        // With page 1 shown, GridOne and TextOne are skipped and only GridTwo is visited. The
        // sixth name wraps past TextA to the tab bar again.
        f.Tabs->setCurrentIndex(1);
        QCOMPARE(walk(Qt::Key_Tab), (QStringList{"TextA", tabBar, "GridTwo", "GridB", "TextA", tabBar}));
    }

    void handlesThatDoNotMatchTheTableAreFoundWithoutShowingTheWindow()
    {
        // Built on the stack and never shown. checkControls works from the table and the handles
        // alone, so the window stays unloaded.
        WrongHandles f;
        const QString wrong = f.checkControls();
        QVERIFY2(wrong.contains(QStringLiteral("frmWrong has no control Text9")), qPrintable(wrong));
        // The message names the widget's real class, vantora::forms::Button, beside the type the
        // handle expects.
        QVERIFY2(wrong.contains(QStringLiteral("frmWrong's control cmdOk is a vantora::forms::Button, not a QLineEdit")),
                 qPrintable(wrong));
        QVERIFY(!f.isLoaded());
    }

    void escapeRunsTheWindowsActionFromAnyControlAfterKeyPreview()
    {
        auto& f = forms::form<TableForm>();
        int escapes = 0;
        // setEscape gives Esc one action for the whole window. Esc in Text1 and Esc on cmdOk each
        // run it, giving 2.
        f.setEscape([&] { ++escapes; });
        QVERIFY(test::showForm(f));
        for (QWidget* w : {static_cast<QWidget*>(f.Text1()), static_cast<QWidget*>(f.cmdOk())}) {
            QVERIFY(test::focus(w));
            test::key(Qt::Key_Escape);
        }
        QCOMPARE(escapes, 2);
        // Once the preview swallows Esc, the action no longer runs and the count stays at 2.
        f.preview = [](QKeyEvent* e) { return e->key() == Qt::Key_Escape; };
        test::key(Qt::Key_Escape);
        QCOMPARE(escapes, 2);
    }

    void anUnloadInsideAHandlerTakesEffectBeforeTheNextWindowLoads()
    {
        auto& f = forms::form<TableForm>();
        bool loadedAfterUnload = true;
        int programEnds = 0;
        // Counts program ends. The count stays 0 because frmNext was already shown when the click
        // handler returned.
        forms::Form::setAfterLastUnload([&] { ++programEnds; });
        f.onOk = [&] {
            // The unload takes effect inside the handler: isLoaded is already false on the next
            // line, and "unload frmTable" comes before "load frmNext".
            f.unload();
            loadedAfterUnload = f.isLoaded();
            forms::showWindow("frmNext");
        };
        QVERIFY(test::showForm(f));
        // Drops frmTable's own load notice from showForm, so only the notices caused by the click
        // are compared.
        events.clear();
        test::click(f.cmdOk());
        QVERIFY(!loadedAfterUnload);
        QCOMPARE(events, (QStringList{"unload frmTable", "load frmNext"}));
        QCOMPARE(programEnds, 0); // the next window was there when the handler returned
        QVERIFY(forms::form<NextForm>().isLoaded());
    }

    void gotFocusRunsWhenTheFieldTakesTheFocus()
    {
        auto& f = forms::form<TableForm>();
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.Combo1()));
        events.clear();
        // Tab from Combo1 lands on Text2 and runs its hook once. Clicking Text1 and then Text2
        // runs it once more, because Text2 gains the focus again.
        test::key(Qt::Key_Tab);
        QCOMPARE(events, QStringList{"got Text2"});
        test::click(f.Text1());
        test::click(f.Text2());
        QCOMPARE(events, (QStringList{"got Text2", "got Text2"}));
    }

    void keyPreviewSeesTheKeysOfAnOpenComboList()
    {
        auto& f = forms::form<TableForm>();
        QStringList seen;
        f.preview = [&](QKeyEvent* e) {
            if (e->key() == Qt::Key_F3)
                seen << QStringLiteral("F3");
            return e->key() == Qt::Key_F3;
        };
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.Combo1()));
        // The list opens as a separate popup. QTRY_VERIFY waits until it is active, and F3 is sent
        // to the popup's focus widget, not to Combo1, yet the preview still receives it.
        f.Combo1->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_F3);
        QCOMPARE(seen, QStringList{"F3"});
        f.Combo1->hidePopup();
    }

    void theTypingLimitStopsTypingButNotTheProgram()
    {
        auto& f = forms::form<TableForm>();
        QVERIFY(test::showForm(f));
        // maxLength 5 limits only typing; text set by code keeps all ten characters.
        f.Text1->setText(QStringLiteral("ABCDEFGHIJ")); // read from a file: stays whole
        QCOMPARE(f.Text1->text(), QStringLiteral("ABCDEFGHIJ"));
        QVERIFY(test::focus(f.Text1()));
        // end(false) puts the cursor after the last character without selecting, so K would be
        // appended; it is refused because the text is already past the limit.
        f.Text1->end(false);
        test::type(QStringLiteral("K"));
        QCOMPARE(f.Text1->text(), QStringLiteral("ABCDEFGHIJ"));
        // Deleting still works on text longer than the limit.
        test::key(Qt::Key_Backspace);
        QCOMPARE(f.Text1->text(), QStringLiteral("ABCDEFGHI"));
        f.Text1->clear();
        // Typing seven characters into the empty field stops after the fifth, leaving "12345".
        test::type(QStringLiteral("1234567"));
        QCOMPARE(f.Text1->text(), QStringLiteral("12345"));
        QVERIFY(boxes_->boxes().isEmpty());
    }

    void aCharacterOutsideWindows1252IsRefusedWhereItIsTyped()
    {
        auto& f = forms::form<TableForm>();
        QVERIFY(test::showForm(f));
        QVERIFY(test::focus(f.Text2()));
        f.Text2->clear();
        test::type(QStringLiteral("pw"));
        // Characters beyond ASCII, as a keyboard layout delivers them.
        auto typeChar = [&](QChar c) {
            // Qt::Key_unknown with the character as the event text, sent straight to Text2, so
            // only the field's own character rule decides what happens.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.Text2(), &press);
        };
        typeChar(QChar(0x0416)); // Ж
        typeChar(QChar(0x00E9)); // é and € are in Windows-1252
        typeChar(QChar(0x20AC));
        // é (U+00E9) and € (U+20AC) are kept. Ж (U+0416) is dropped and named in the single box.
        QCOMPARE(f.Text2->text(), QStringLiteral("pwé€"));
        QCOMPARE(boxes_->texts(), QStringList{QStringLiteral("The character \"Ж\" cannot be used here.")});
    }

    void theBackgroundIsPaintedUnderTheControlsAndResizesAreTold()
    {
        auto& f = forms::form<TableForm>();
        // The colour is set before showing. The pixel two in from the bottom-right corner, away
        // from every control, must carry it.
        f.background = QColor(0, 0, 128);
        QVERIFY(test::showForm(f));
        const int before = f.resizes;
        // Making the window 40 pixels wider must run formResize at least once more.
        f.root()->resize(f.root()->width() + 40, f.root()->height());
        QVERIFY(f.resizes > before);
        const QImage shot = f.root()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(shot.width() - 2, shot.height() - 2)), QColor(0, 0, 128));
    }

    void theDateFieldMayBeEmpty()
    {
        // A new DateField holds no date: hasDate is false and value is a null QDate.
        forms::DateField d;
        QVERIFY(!d.hasDate());
        QVERIFY(d.value().isNull());
        d.setValue(QDate(2026, 3, 31));
        QVERIFY(d.hasDate());
        QCOMPARE(d.value(), QDate(2026, 3, 31));
        // A set date shows as two-digit day, two-digit month and four-digit year, for example
        // 31/03/2026. clearValue leaves text that is blank once trimmed.
        QCOMPARE(d.text(), QStringLiteral("31/03/2026"));
        d.clearValue();
        QVERIFY(!d.hasDate());
        QCOMPARE(d.text().trimmed(), QString());
    }

    void instancesBesideTheSharedOneGoAtTheirUnload()
    {
        auto& shared = forms::form<NextForm>();
        // newInstance makes windows apart from the shared one. formByName still returns the shared
        // window, and the three are distinct objects.
        auto& a = forms::newInstance<NextForm>();
        auto& b = forms::newInstance<NextForm>();
        QPointer<forms::Form> pa(&a), pb(&b);
        a.show();
        b.show();
        shared.show();
        QVERIFY(&a != &b && &a != &shared);
        QCOMPARE(forms::formByName(QStringLiteral("frmNext")), static_cast<forms::Form*>(&shared));
        // Unloading an instance deletes it with deleteLater. Flushing DeferredDelete events nulls
        // pa, while b and the shared window stay loaded.
        a.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(pa.isNull());
        QVERIFY(!pb.isNull() && pb->isLoaded());
        QVERIFY(shared.isLoaded());
        b.unload();
    }

    void theFileDialogAnswersFromTheSeam()
    {
        // The seam holds one answer. The first dialog gets the path, the second gets an empty
        // string, and both calls are recorded with their titles.
        boxes_->answerFile(QStringLiteral("/tmp/CMDBS.TXT"));
        QCOMPARE(forms::FileDialog(forms::FileDialogMode::Open, QStringLiteral("Open Report")),
                 QStringLiteral("/tmp/CMDBS.TXT"));
        QCOMPARE(forms::FileDialog(forms::FileDialogMode::Save, QStringLiteral("Save")), QString());
        QCOMPARE(boxes_->fileDialogs().size(), 2);
        QCOMPARE(boxes_->fileDialogs().first().title, QStringLiteral("Open Report"));
    }

    void aWindowNameThatNoLibraryRegisteredIsSaidAndChangesNothing()
    {
        auto& f = forms::form<TableForm>();
        QVERIFY(test::showForm(f));
        // For a name no registered factory knows, replaceWith returns nullptr, leaves f loaded and
        // says so in one box.
        QCOMPARE(forms::replaceWith(f, "frmNowhere"), nullptr);
        QVERIFY(f.isLoaded());
        QCOMPARE(boxes_->texts(), QStringList{QStringLiteral("The window frmNowhere is not part of this program.")});
    }
};

} // namespace

QTEST_MAIN(FoundationTest)
#include "forms_foundation_qtest.moc"
