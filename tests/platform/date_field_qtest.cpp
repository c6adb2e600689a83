// The date field as a clerk meets it: whole dates typed from each state the field may be in,
// edits with Backspace and Delete, dates that do not exist refused where they were typed (by
// every way of leaving), the calendar drop-down, and the order of day and month.
#include "WindowHome.h"
#include "WindowTest.h"

#include "platform/forms/DateField.h"
#include "platform/forms/DatePopup.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vantora;
using forms::Kind;

namespace {

// Two date fields as the ledger request has them: the first moves on with Enter, Enter in the
// second runs the window's action; a text box with a check of its own and a button after them.
class DateForm : public forms::Form {
public:
    static constexpr const char* kName = "frmDates";
    // Each Ctl below carries the same name as a row of kControls, and the tests also find widgets
    // by these names through focusedName(), so a name changed in one place must change in the
    // others.
    DateForm() : Form(kName, kControls) {}

    forms::Ctl<forms::DateField> dtFrom{this, "dtFrom"};
    forms::Ctl<forms::DateField> dtTo{this, "dtTo"};
    forms::Ctl<QLineEdit> txtNote{this, "txtNote"};
    forms::Ctl<QPushButton> cmdGo{this, "cmdGo"};

    // The tests read these to learn what the window did. goes counts runs of go(), goFrom and goTo
    // hold the two values taken at the last run, and toChecks counts calls of dtTo's own leaving
    // check.
    int goes = 0;
    QDate goFrom, goTo;
    int toChecks = 0;

protected:
    // Enter in dtFrom moves on as Tab does. Enter in dtTo and a click on cmdGo both run go(),
    // which is why Enter and the button each count in goes. The leaving check on dtTo always
    // returns true, so it never holds the focus; it only counts, which lets a test show that a
    // refused date stops the clerk before this check runs.
    void wire() override
    {
        enterAsTab(dtFrom);
        onEnter(dtTo, [this] { go(); });
        onClick(cmdGo, [this] { go(); });
        onLeaving(dtTo, [this] {
            ++toChecks;
            return true;
        });
    }

private:
    // Both values are read as they stand; a field left empty gives a null QDate here, as
    // anEmptyFieldMayBeLeftAndHoldsNoDate expects.
    void go()
    {
        ++goes;
        goFrom = dtFrom->value();
        goTo = dtTo->value();
    }

    // A caption with & gives an access key: Alt+F, Alt+T, Alt+N and Alt+G. A label's buddy is the
    // control its key lands on, so Alt+N reaches txtNote, which the "access label" case relies on.
    static inline const forms::ControlSpec kControls[] = {
        {Kind::Label, "lblFrom", "&FROM", {120, 120, 900, 255}, {.buddy = "dtFrom"}},
        {Kind::DateField, "dtFrom", nullptr, {1200, 120, 1800, 315}},
        {Kind::Label, "lblTo", "&TO", {120, 480, 900, 255}, {.buddy = "dtTo"}},
        {Kind::DateField, "dtTo", nullptr, {1200, 480, 1800, 315}},
        {Kind::Label, "lblNote", "&NOTE", {120, 840, 900, 255}, {.buddy = "txtNote"}},
        {Kind::TextBox, "txtNote", nullptr, {1200, 840, 1800, 315}},
        {Kind::Button, "cmdGo", "&GO", {1200, 1320, 855, 375}},
    };
};

// Day first this shows as 01/11/2007; month first it shows as 11/01/2007.
const QDate kShown(2007, 11, 1); // what the fields hold when the clerk comes

// Every test works on this one form. init shows it and puts kShown in both fields before each
// test.
DateForm& window()
{
    return forms::form<DateForm>();
}

// Keys written into a script: {Home} {End} {Left} {Right} {BS} {Del} {All} (Ctrl+A) between
// typed characters.
void play(const QString& script)
{
    // A name between braces that is not in this table is not one of the script's keys.
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {"Home", {Qt::Key_Home, Qt::NoModifier}},     {"End", {Qt::Key_End, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},     {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"BS", {Qt::Key_Backspace, Qt::NoModifier}},  {"Del", {Qt::Key_Delete, Qt::NoModifier}},
        {"All", {Qt::Key_A, Qt::ControlModifier}},
    };
    // Each brace group is one key press, and any other character is typed alone into the focused
    // widget. For example, "{All}01/0{BS}" is Ctrl+A, then 0, 1, / and 0, then Backspace.
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] == QLatin1Char('{')) {
            // i jumps to the closing brace, so the loop's ++i carries on just past it.
            const qsizetype end = script.indexOf(QLatin1Char('}'), i);
            const auto key = keys.value(script.mid(i + 1, end - i - 1));
            test::key(key.first, key.second);
            i = end;
        } else {
            QTest::keyClicks(test::focused(), script.mid(i, 1));
        }
    }
}

// This is the expected message. For example, refusal("31/02/2008") gives "31/02/2008" in quotes
// followed by: is not a date. Type the date as dd/mm/yyyy. The month-first test passes
// "mm/dd/yyyy" instead.
QString refusal(const QString& typed, const char* pattern = "dd/mm/yyyy")
{
    return QStringLiteral("\"%1\" is not a date. Type the date as %2.").arg(typed, QLatin1String(pattern));
}

} // namespace

class DateFieldTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: a fresh home and a fresh seam, whose texts() and boxes() give the
    // message boxes raised during that test only.
    void init()
    {
        home_ = std::make_unique<test::WindowHome>();
        seam_ = std::make_unique<forms::MsgBoxSeam>();
        // Day first is set again here because monthFirstWhenTheSettingsSaySo turns it off.
        forms::DateField::setDayFirst(true);
        // The form must be shown before values are set and keys are sent to it.
        QVERIFY(test::showForm(window()));
        window().dtFrom->setValue(kShown);
        window().dtTo->setValue(kShown);
    }
    // Day first is put back so a month-first case does not carry into the next test.
    void cleanup()
    {
        home_.reset();
        seam_.reset();
        forms::DateField::setDayFirst(true);
    }

    // Eighteen texts, nine dates and nine refusals, each crossed with four starting states, give
    // 72 rows.
    void aWholeDateTypedFromEachStateIsThatDateOrRefused_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date"); // null: refused

        struct Typed {
            const char* text;
            QDate date;
        };
        // Taken: the separators / - . or none, single-digit day and month, and year first with
        // dashes. Refused: days that do not exist (31 February, 29 February 2007, 31 April), month
        // 13, day 0, a two-digit year, seven digits, no year, and eight digits year first.
        const Typed typed[] = {
            {"01/04/2008", QDate(2008, 4, 1)},  {"30/04/2008", QDate(2008, 4, 30)},
            {"01042008", QDate(2008, 4, 1)},    {"1/4/2008", QDate(2008, 4, 1)},
            {"1-4-2008", QDate(2008, 4, 1)},    {"01.04.2008", QDate(2008, 4, 1)},
            {"2008-04-01", QDate(2008, 4, 1)},  {"29/02/2008", QDate(2008, 2, 29)},
            {"31/12/2008", QDate(2008, 12, 31)},
            {"31/02/2008", QDate()},            {"29/02/2007", QDate()},
            {"31/04/2008", QDate()},            {"1/13/2008", QDate()},
            {"00/04/2008", QDate()},            {"1/4/08", QDate()},
            {"0142008", QDate()},               {"01/04", QDate()},
            {"20080401", QDate()},
        };
        for (const char* state : {"reached by Tab", "clicked at the start", "clicked at the end", "empty"})
            for (const Typed& t : typed)
                QTest::addRow("%s, %s", state, t.text) << state << t.text << t.date;
    }
    void aWholeDateTypedFromEachStateIsThatDateOrRefused()
    {
        QFETCH(QString, state);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        DateForm& w = window();
        forms::DateField* field = w.dtTo;
        // Tab selects the whole text, so typing replaces it. A click near the left edge puts the
        // cursor at 0, and one near the right at 10, the length of dd/mm/yyyy. "empty" clears the
        // field before clicking into it.
        if (state == "reached by Tab") {
            QVERIFY(test::focus(w.dtFrom));
            test::key(Qt::Key_Tab);
            QCOMPARE(field->selectedText(), QStringLiteral("01/11/2007"));
        } else if (state == "clicked at the start") {
            test::click(field, QPoint(2, field->height() / 2));
            QCOMPARE(field->cursorPosition(), 0);
        } else if (state == "clicked at the end") {
            test::click(field, QPoint(field->width() - 20, field->height() / 2));
            QCOMPARE(field->cursorPosition(), 10);
        } else {
            field->clearValue();
            test::click(field);
        }
        QCOMPARE(test::focused(), field);
        // Only Tab leaves a selection behind; a click only places the cursor.
        QVERIFY(!field->hasSelectedText() || state == "reached by Tab");

        test::type(typed);
        // From every state, what is shown must be exactly what was typed, with nothing of the date
        // shown before mixed in.
        QCOMPARE(field->text(), typed);
        test::key(Qt::Key_Tab);

        // A date is taken silently, the focus moves on to txtNote, and the text is written again
        // as dd/MM/yyyy. For example, "1-4-2008" becomes "01/04/2008".
        if (date.isValid()) {
            QCOMPARE(seam_->texts(), QStringList());
            QCOMPARE(test::focusedName(), QStringLiteral("txtNote"));
            QCOMPARE(field->value(), date);
            QCOMPARE(field->text(), date.toString("dd/MM/yyyy"));
        } else {
            QCOMPARE(seam_->texts(), QStringList{refusal(typed)});
            QCOMPARE(seam_->boxes().first().style, vbCritical);
            QCOMPARE(seam_->boxes().first().title, QStringLiteral("Invalid"));
            QCOMPARE(test::focused(), field);
            QCOMPARE(field->text(), typed); // left as typed, never turned into another date
            QCOMPARE(field->selectedText(), typed);
            QVERIFY(!field->hasDate());
            QCOMPARE(w.toChecks, 0); // the window's own check waits for a date
        }
    }

    // Traced on 01/11/2007. {End} and four BS leave "01/11/", and 2008 completes it.
    // {Home}{Del}{Del}15 gives "15/11/2007". {Home}{Del}3 gives "31/11/2007", which is refused
    // because November has 30 days.
    void editsWithTheKeysOfATextBox_data()
    {
        QTest::addColumn<QString>("script"); // played into the field holding 01/11/2007
        QTest::addColumn<QDate>("date");     // null: refused
        QTest::addColumn<QString>("text");   // the text once left, or as refused

        QTest::newRow("Backspace over the year, another typed") << "{End}{BS}{BS}{BS}{BS}2008" << QDate(2008, 11, 1) << "01/11/2008";
        QTest::newRow("Backspace to the day, the rest typed") << "{End}{BS}{BS}{BS}{BS}{BS}{BS}{BS}04/2008"
                                                             << QDate(2008, 4, 1) << "01/04/2008";
        QTest::newRow("half typed, a slip taken back") << "{All}01/0{BS}{BS}/04/2008" << QDate(2008, 4, 1) << "01/04/2008";
        QTest::newRow("half typed and left") << "{All}30/04" << QDate() << "30/04";
        QTest::newRow("the month typed over") << "{Home}{Right}{Right}{Right}04" << QDate(2007, 4, 1) << "01/04/2007";
        QTest::newRow("one digit of the month and its separator") << "{Home}{Right}{Right}{Right}4/" << QDate(2007, 4, 1)
                                                                  << "01/04/2007";
        QTest::newRow("the year typed over") << "{End}{Left}{Left}{Left}{Left}2008" << QDate(2008, 11, 1) << "01/11/2008";
        QTest::newRow("the day deleted, another typed") << "{Home}{Del}{Del}15" << QDate(2007, 11, 15) << "15/11/2007";
        QTest::newRow("a day typed in that does not exist") << "{Home}{Del}3" << QDate() << "31/11/2007";
        QTest::newRow("letters and blanks take no place") << "{All}01a/04 /x2008" << QDate(2008, 4, 1) << "01/04/2008";
        QTest::newRow("no more than ten characters") << "{All}01/04/20080" << QDate(2008, 4, 1) << "01/04/2008";
        QTest::newRow("everything erased: no date") << "{All}{BS}" << QDate() << "";
    }
    void editsWithTheKeysOfATextBox()
    {
        QFETCH(QString, script);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        DateForm& w = window();
        QVERIFY(test::focus(w.dtTo));
        play(script);
        test::key(Qt::Key_Tab);
        QCOMPARE(w.dtTo->value(), date);
        QCOMPARE(w.dtTo->text(), text);
        // Only a text that is not empty and holds no date is refused; an empty field holds no date
        // and may be left.
        const bool refused = !date.isValid() && !text.isEmpty();
        QCOMPARE(seam_->texts(), refused ? QStringList{refusal(text)} : QStringList());
        QCOMPARE(test::focusedName(), refused ? QStringLiteral("dtTo") : QStringLiteral("txtNote"));
    }

    // focusWhenADate is where the focus ends once a real date is typed, and goesWhenADate is how
    // many times go() ran by then. Enter and cmdGo run it; Enter leaves the focus in dtTo.
    void noWayOfLeavingTakesADateThatDoesNotExist_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("focusWhenADate");
        QTest::addColumn<int>("goesWhenADate");
        QTest::newRow("Tab") << "tab" << "txtNote" << 0;
        QTest::newRow("Shift+Tab") << "backtab" << "dtFrom" << 0;
        QTest::newRow("Enter runs the window's action") << "enter" << "dtTo" << 1;
        QTest::newRow("click on another field") << "click field" << "txtNote" << 0;
        QTest::newRow("click on the button") << "click button" << "cmdGo" << 1;
        // This click goes through QTest::mouseClick rather than the test::click helper, and it
        // must be refused all the same.
        QTest::newRow("click sent straight to the button") << "straight click" << "cmdGo" << 1;
        QTest::newRow("access key of the button") << "access button" << "cmdGo" << 1;
        QTest::newRow("access key of a label") << "access label" << "txtNote" << 0;
    }
    void noWayOfLeavingTakesADateThatDoesNotExist()
    {
        QFETCH(QString, way);
        QFETCH(QString, focusWhenADate);
        QFETCH(int, goesWhenADate);
        DateForm& w = window();
        auto leave = [&] {
            if (way == "tab")
                test::key(Qt::Key_Tab);
            else if (way == "backtab")
                test::key(Qt::Key_Backtab, Qt::ShiftModifier);
            else if (way == "enter")
                test::key(Qt::Key_Return);
            else if (way == "click field")
                test::click(w.txtNote);
            else if (way == "click button")
                test::click(w.cmdGo);
            else if (way == "straight click")
                QTest::mouseClick(w.cmdGo(), Qt::LeftButton);
            else if (way == "access button")
                test::key(Qt::Key_G, Qt::AltModifier);
            else if (way == "access label")
                test::key(Qt::Key_N, Qt::AltModifier);
        };

        QVERIFY(test::focus(w.dtTo));
        // 31 February exists in no year.
        play("{All}31/02/2008");
        leave();
        QCOMPARE(seam_->texts(), QStringList{refusal("31/02/2008")});
        QCOMPARE(test::focusedName(), QStringLiteral("dtTo"));
        QCOMPARE(w.goes, 0);
        // The window's own check is never reached while the date is refused.
        QCOMPARE(w.toChecks, 0);
        QCOMPARE(w.dtTo->text(), QStringLiteral("31/02/2008"));

        // The text is selected: the date typed next replaces it and the same way now leaves.
        seam_->clear();
        // The refused text is still selected, so this replaces it whole.
        test::type("1/4/2008");
        leave();
        QCOMPARE(seam_->texts(), QStringList());
        QCOMPARE(w.dtTo->text(), QStringLiteral("01/04/2008"));
        QCOMPARE(test::focusedName(), focusWhenADate);
        QCOMPARE(w.goes, goesWhenADate);
        if (goesWhenADate)
            QCOMPARE(w.goTo, QDate(2008, 4, 1));
    }

    // Enter in dtFrom acts as Tab: it moves to dtTo and writes "01042008" as "01/04/2008". Enter
    // in dtTo runs go() with both dates. An impossible date in dtFrom keeps the focus there.
    void enterMovesOnFromADateAndStaysOnOneThatDoesNotExist()
    {
        DateForm& w = window();
        QVERIFY(test::focus(w.dtFrom));
        play("{All}01042008");
        test::key(Qt::Key_Return);
        QCOMPARE(test::focusedName(), QStringLiteral("dtTo"));
        QCOMPARE(w.dtFrom->text(), QStringLiteral("01/04/2008"));
        play("30/04/2008"); // reached by Enter, its text selected
        test::key(Qt::Key_Return);
        QCOMPARE(w.goes, 1);
        QCOMPARE(w.goFrom, QDate(2008, 4, 1));
        QCOMPARE(w.goTo, QDate(2008, 4, 30));

        QVERIFY(test::focus(w.dtFrom));
        play("{All}30/02/2008");
        test::key(Qt::Key_Return);
        QCOMPARE(seam_->texts(), QStringList{refusal("30/02/2008")});
        QCOMPARE(test::focusedName(), QStringLiteral("dtFrom"));
    }

    // F4 and Alt+Down open the calendar from the keyboard, and the field's tool button opens it
    // from the mouse. The focus moves into the calendar only after the key, so it is polled with
    // QTRY.
    void theCalendarDropsDownAndTakesTheDayChosen()
    {
        DateForm& w = window();
        QVERIFY(test::focus(w.dtTo));
        test::key(Qt::Key_F4);
        forms::DatePopup* popup = w.dtTo->calendarPopup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->calendar()->selectedDate(), kShown);
        QTRY_VERIFY(QApplication::focusWidget() && popup->isAncestorOf(QApplication::focusWidget()));
        test::key(Qt::Key_Right);
        // Right then Return takes the next day, 2 November 2007, closes the calendar and gives the
        // focus back to the field.
        test::key(Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        QCOMPARE(w.dtTo->value(), QDate(2007, 11, 2));
        QTRY_COMPARE(test::focused(), static_cast<QWidget*>(w.dtTo));

        // Esc closes it and keeps the date; the button opens it too.
        test::key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(popup->isVisible());
        QTRY_VERIFY(QApplication::focusWidget() && popup->isAncestorOf(QApplication::focusWidget()));
        test::key(Qt::Key_Right);
        // Esc drops the day moved to, and the field keeps 2 November.
        test::key(Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(w.dtTo->value(), QDate(2007, 11, 2));
        auto* button = w.dtTo->findChild<QToolButton*>();
        QVERIFY(button);
        test::click(button);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->calendar()->selectedDate(), QDate(2007, 11, 2));
        popup->hide();
        // Nothing done with the calendar raises a message box.
        QVERIFY(seam_->texts().isEmpty());
    }

    // Month first only swaps day and month: year first is read as before, and "30/04/2008" would
    // be month 30, so it is refused.
    void monthFirstWhenTheSettingsSaySo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("mm/dd/yyyy") << "04/01/2008" << QDate(2008, 4, 1);
        QTest::newRow("m/d/yyyy") << "4/30/2008" << QDate(2008, 4, 30);
        QTest::newRow("mmddyyyy") << "04012008" << QDate(2008, 4, 1);
        QTest::newRow("year first, as always") << "2008-04-01" << QDate(2008, 4, 1);
        QTest::newRow("a day first is no date") << "30/04/2008" << QDate();
    }
    void monthFirstWhenTheSettingsSaySo()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        forms::DateField::setDayFirst(false);
        DateForm& w = window();
        // The value is set again after the switch; the text shows it written month first.
        w.dtTo->setValue(kShown);
        QCOMPARE(w.dtTo->text(), QStringLiteral("11/01/2007"));
        QVERIFY(test::focus(w.dtFrom));
        test::key(Qt::Key_Tab);
        test::type(typed);
        test::key(Qt::Key_Tab);
        QCOMPARE(w.dtTo->value(), date);
        if (date.isValid())
            QCOMPARE(w.dtTo->text(), date.toString("MM/dd/yyyy"));
        else
            QCOMPARE(seam_->texts(), QStringList{refusal(typed, "mm/dd/yyyy")});
    }

    // Enter on an emptied dtTo runs go() with a null date and raises no message. Setting a value
    // afterwards fills the field again.
    void anEmptyFieldMayBeLeftAndHoldsNoDate()
    {
        DateForm& w = window();
        QVERIFY(test::focus(w.dtTo));
        play("{All}{BS}");
        test::key(Qt::Key_Return);
        QCOMPARE(seam_->texts(), QStringList());
        QCOMPARE(w.goes, 1);
        QVERIFY(w.goTo.isNull());
        QVERIFY(!w.dtTo->hasDate());
        w.dtTo->setValue(QDate(2026, 3, 31));
        QCOMPARE(w.dtTo->text(), QStringLiteral("31/03/2026"));
    }

private:
    // Made new in init and dropped in cleanup, so no test sees another's home or boxes.
    std::unique_ptr<test::WindowHome> home_;
    std::unique_ptr<forms::MsgBoxSeam> seam_;
};

// Makes the application and runs each private slot, calling init before it and cleanup after it.
QTEST_MAIN(DateFieldTest)
#include "date_field_qtest.moc"
