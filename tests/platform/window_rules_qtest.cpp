// The drawing and keyboard rules every window shares: labels drawn from the top, shapes and lines
// under the controls and out of the mouse's way, the system's colours from one table, the border
// a window states, and access keys (an option's takes the focus; an Alt+letter that is none
// does nothing).
#include "PlainMdiHost.h"
#include "ScreenFit.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SystemColours.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(vantora::forms::SystemColour)

using namespace vantora;
using forms::Kind;

namespace {

const QString kLongName = QStringLiteral("SALUNKE SHEKHAR HUF");

// Labels, shapes over a text box, a frame without caption holding a box, options that are no
// tab stops, and a text box.
class RulesForm : public forms::Form {
public:
    static constexpr const char* kName = "frmRules";
    RulesForm() : Form(QString::fromLatin1(kName)) { setMdiChild(true); }

protected:
    std::span<const forms::ControlSpec> controlTable() const override
    {
        static const forms::ControlSpec table[] = {
            {Kind::TextBox, "Text1", nullptr, {120, 120, 1335, 315}},
            {Kind::Label, "lblName", "SALUNKE SHEKHAR HUF", {120, 600, 1200, 255}, {.cut = true}},
            {Kind::Label, "lblAmount", "12.50", {1440, 600, 1200, 255}, {.align = Qt::AlignRight | Qt::AlignVCenter}},
            {Kind::Box, "Frame1", nullptr, {120, 1080, 3000, 735}},
            {Kind::TextBox, "Text2", nullptr, {120, 120, 1335, 315}, {.parent = "Frame1"}},
            // Drawn after the box it surrounds, over it.
            {Kind::Box, "Shape1", nullptr, {60, 60, 1695, 435}},
            {Kind::Line, "Line1", nullptr, {60, 270, 1695, 15}},
            {Kind::OptionButton, "Opt1", "&One", {120, 1920, 1335, 315}},
            {Kind::OptionButton, "Opt2", "&Two", {120, 2280, 1335, 315}, {.noTabStop = true}},
            {Kind::Button, "cmdGo", "&Go", {1560, 1920, 855, 375}},
        };
        return table;
    }
    void formLoad() override { setClientSizeTwips(3000, 4000); }
};

// The same window with a fixed single border.
class FixedForm : public RulesForm {
public:
    static constexpr const char* kName = "frmFixed";
    FixedForm() { setBorderStyle(BorderStyle::FixedSingle); }
};

bool hasFault(const QStringList& faults, const QString& control, const QString& what)
{
    for (const QString& f : faults) {
        if (f.contains(control) && f.contains(what))
            return true;
    }
    return false;
}

} // namespace

class WindowRulesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHome> home_;
    std::unique_ptr<test::PlainMdiHost> host_;
    std::unique_ptr<forms::MsgBoxSeam> boxes_;

    RulesForm& shown()
    {
        auto& f = forms::form<RulesForm>();
        if (!test::showForm(f))
            qWarning("the window is not active");
        return f;
    }

private slots:
    void init()
    {
        home_ = std::make_unique<test::WindowHome>();
        host_ = std::make_unique<test::PlainMdiHost>();
        host_->install();
        boxes_ = std::make_unique<forms::MsgBoxSeam>();
        forms::registerForm<RulesForm>();
        forms::registerForm<FixedForm>();
    }
    void cleanup()
    {
        boxes_.reset();
        home_.reset();
        forms::Form::setMdiHost({});
        host_.reset();
    }

    // A label draws from the top: a name that needs two lines shows its first whole and is cut
    // below it; a row's alignment gives only the side.
    void aLabelDrawsItsFirstLineWhole()
    {
        RulesForm& f = shown();
        auto* name = f.ctl<QLabel>("lblName");
        QCOMPARE(name->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(f.ctl<QLabel>("lblAmount")->alignment(), Qt::AlignRight | Qt::AlignTop);
        QVERIFY2(name->fontMetrics().horizontalAdvance(kLongName) > name->width(), "the name must need two lines");
        const QStringList faults = test::fitFaults(f.root());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The window test finds a label centred down its room whose one shown line is cut through.
    void theScreenTestFindsAFirstLineCutThroughItsLetters()
    {
        RulesForm& f = shown();
        auto* name = f.ctl<QLabel>("lblName");
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(hasFault(test::fitFaults(f.root()), QStringLiteral("lblName"), QStringLiteral("first line is cut")));
    }

    // An outline or a line drawn over a text box lies under it and takes no click: a click in the
    // box's middle puts the caret there. A box that holds controls is a frame and passes the
    // clicks to them.
    void shapesAndLinesLieUnderTheControlsAndTakeNoClick()
    {
        RulesForm& f = shown();
        for (const char* shape : {"Shape1", "Line1"})
            QVERIFY(f.root()->findChild<QWidget*>(shape)->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(test::focus(f.ctl<QPushButton>("cmdGo")));
        for (const char* box : {"Text1", "Text2"}) {
            test::click(f.ctl<QLineEdit>(box));
            QCOMPARE(test::focusedName(), QString::fromLatin1(box));
        }
        const QWidget* top = f.root()->window();
        QWidget* text1 = f.ctl<QLineEdit>("Text1");
        QCOMPARE(top->childAt(text1->mapTo(top, QPoint(2, 2))), text1);
    }

    // The system's colours are that system's defaults, from one table, whatever this desk's
    // theme: title-bar text is white, so a tag in it reads on blue and on red.
    void systemColoursAreTheSystemsDefaults_data()
    {
        QTest::addColumn<forms::SystemColour>("which");
        QTest::addColumn<QColor>("value");
        QTest::newRow("title-bar text") << forms::SystemColour::TitleBarText << QColor(255, 255, 255);
        QTest::newRow("window text") << forms::SystemColour::WindowText << QColor(0, 0, 0);
        QTest::newRow("button text") << forms::SystemColour::ButtonText << QColor(0, 0, 0);
        QTest::newRow("window background") << forms::SystemColour::WindowBackground << QColor(255, 255, 255);
        QTest::newRow("button face") << forms::SystemColour::ButtonFace << QColor(212, 208, 200);
        QTest::newRow("tool tip background") << forms::SystemColour::InfoBackground << QColor(255, 255, 225);
        QTest::newRow("highlight") << forms::SystemColour::Highlight << QColor(10, 36, 106);
    }
    void systemColoursAreTheSystemsDefaults()
    {
        QFETCH(forms::SystemColour, which);
        QFETCH(QColor, value);
        QCOMPARE(forms::systemColour(which), value);
        const QColor titleText = forms::systemColour(forms::SystemColour::TitleBarText);
        QVERIFY(test::contrast(titleText, QColor(0, 0, 255)) >= 3.0);
        QVERIFY(test::contrast(titleText, QColor(255, 0, 0)) >= 3.0);
    }

    // A fixed single border: no minimize or maximize button, and neither dragging an edge nor
    // maximising changes the size the window's code gives it. A sizable window is resized by
    // the same drag.
    void aFixedBorderKeepsItsSize_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("fixed single") << true;
        QTest::newRow("sizable") << false;
    }
    void aFixedBorderKeepsItsSize()
    {
        QFETCH(bool, fixed);
        forms::Form& f = fixed ? static_cast<forms::Form&>(forms::form<FixedForm>()) : forms::form<RulesForm>();
        QVERIFY(test::showForm(f));
        auto* sub = qobject_cast<QMdiSubWindow*>(f.root()->parentWidget());
        QVERIFY(sub);
        const QSize size = sub->size();
        const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        QCOMPARE(bool(sub->windowFlags() & buttons), !fixed);

        // The bottom right corner dragged 60 pixels out.
        QWindow* window = sub->window()->windowHandle();
        const QPoint corner = sub->mapTo(sub->window(), QPoint(sub->width() - 2, sub->height() - 2));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, corner);
        QTest::mouseMove(window, corner + QPoint(30, 30));
        QTest::mouseMove(window, corner + QPoint(60, 60));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, corner + QPoint(60, 60));
        QCOMPARE(sub->size() == size, fixed);

        if (fixed) {
            sub->showMaximized();
            QCOMPARE(sub->size(), size);
            sub->showNormal();
            f.setSizeTwips(2000, 3000); // the window's own code still sizes it
            QCOMPARE(sub->size(), QSize(forms::twips(3000), forms::twips(2000)));
        }
    }

    // An option's access key chooses it and takes the focus from anywhere in the window, also an
    // option that is not the group's tab stop.
    void anOptionsAccessKeyTakesTheFocusFromAnywhere_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("a text box") << "Text1";
        QTest::newRow("a button") << "cmdGo";
        QTest::newRow("the other option") << "Opt1";
    }
    void anOptionsAccessKeyTakesTheFocusFromAnywhere()
    {
        QFETCH(QString, from);
        RulesForm& f = shown();
        f.ctl<QRadioButton>("Opt1")->setChecked(true);
        QVERIFY(test::focus(f.root()->findChild<QWidget*>(from)));
        test::key(Qt::Key_T, Qt::AltModifier);
        QVERIFY(f.ctl<QRadioButton>("Opt2")->isChecked());
        QCOMPARE(test::focusedName(), QStringLiteral("Opt2"));
    }

    // An Alt+letter that is no access key of the window does nothing: it never types.
    void anAltLetterThatNamesNothingNeverTypes()
    {
        RulesForm& f = shown();
        QLineEdit* text = f.ctl<QLineEdit>("Text1");
        QVERIFY(test::focus(text));
        test::type(QStringLiteral("S1"));
        for (Qt::Key k : {Qt::Key_Z, Qt::Key_V, Qt::Key_5})
            test::key(k, Qt::AltModifier);
        test::key(Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(text->text(), QStringLiteral("S1"));
        QCOMPARE(test::focusedName(), QStringLiteral("Text1"));
        test::key(Qt::Key_G, Qt::AltModifier); // an access key still works
        QCOMPARE(test::focusedName(), QStringLiteral("cmdGo"));
    }
};

QTEST_MAIN(WindowRulesTest)
#include "window_rules_qtest.moc"
