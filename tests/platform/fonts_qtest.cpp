// The described fonts: the table of families, the sizes at 96 dpi, and each control taking the
// font of its row over its window's (not its container's); captions that go on to more lines on
// a narrow button.
#include "WindowHome.h"

#include "platform/forms/Button.h"
#include "platform/forms/ControlTable.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Form.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace vantora;

namespace {

// A form whose controls cover each font case. One control has no font of its own, a frame has one,
// a label inside that frame has none, a button in the frame has its own, and a text view is added.
class FontProbe : public forms::Form {
public:
    // Only bold is set. The test below shows that the window font otherwise comes out as MS Sans
    // Serif 8.25 drawn in Liberation Sans at 11 pixels.
    FontProbe() : Form("frmFonts", kControls) { setWindowFont({.bold = true}); }

private:
    // Static, so the table exists before any FontProbe is constructed and can be handed to the
    // Form base.
    static inline const forms::ControlSpec kControls[] = {
        {forms::Kind::Label, "lblPlain", "PLAIN", {120, 120, 1200, 255}},
        {forms::Kind::Frame, "Frame1", "FRAME", {120, 480, 3000, 1200}, {.pointSize = 12, .font = "Courier New"}},
        {forms::Kind::Label, "lblInFrame", "IN FRAME", {120, 240, 1200, 255}, {.parent = "Frame1"}},
        {forms::Kind::Button, "cmdTimes", "View &Position", {120, 600, 975, 615},
         {.parent = "Frame1", .pointSize = 9.75, .font = "Times New Roman"}},
        {forms::Kind::TextView, "txtReport", nullptr, {3240, 120, 2000, 1200}},
    };
};

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh WindowHome is built before each test function and dropped after it.
    void init() { home_ = std::make_unique<test::WindowHome>(); }
    void cleanup() { home_.reset(); }

    // Each row maps a described family to the installed family it is drawn in. The lookup ignores
    // case, and a family outside the table passes through unchanged.
    void eachDescribedFamilyIsDrawnInItsInstalledTwin_data()
    {
        QTest::addColumn<QString>("described");
        QTest::addColumn<QString>("installed");
        QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
        QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << QStringLiteral("Liberation Serif");
        QTest::newRow("Courier New") << QStringLiteral("Courier New") << QStringLiteral("Liberation Mono");
        QTest::newRow("Book Antiqua") << QStringLiteral("Book Antiqua") << QStringLiteral("P052");
        QTest::newRow("Verdana") << QStringLiteral("Verdana") << QStringLiteral("DejaVu Sans");
        QTest::newRow("case") << QStringLiteral("times new roman") << QStringLiteral("Liberation Serif");
        QTest::newRow("not in the table") << QStringLiteral("Tahoma") << QStringLiteral("Tahoma");
    }
    void eachDescribedFamilyIsDrawnInItsInstalledTwin()
    {
        QFETCH(QString, described);
        QFETCH(QString, installed);
        QCOMPARE(forms::installedFamily(described), installed);
        // A family passed through unchanged is not checked against the fonts installed on the
        // machine.
        if (installed == described)
            return;
        // Fails with the list of families still to install.
        QVERIFY2(forms::missingFontFamilies().isEmpty(),
                 qPrintable("scripts/install-deps.sh installs " + forms::missingFontFamilies().join(", ")));
        // The machine draws it in that very family, not one fontconfig picks instead.
        QCOMPARE(QFontInfo(forms::describedFont(described, 8.25)).family().section(" [", 0, 0), installed);
    }

    // Pixels are points times 96/72, rounded: 8.25 gives 11, 9.75 gives 13, 8 (10.67) gives 11 and
    // 15 gives 20.
    void pointsAreSizedInPixelsOfA96DpiScreen_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("8") << 8.0 << 11;
        QTest::newRow("8.25") << 8.25 << 11;
        QTest::newRow("9") << 9.0 << 12;
        QTest::newRow("9.75") << 9.75 << 13;
        QTest::newRow("12") << 12.0 << 16;
        QTest::newRow("15") << 15.0 << 20;
    }
    void pointsAreSizedInPixelsOfA96DpiScreen()
    {
        QFETCH(double, points);
        QFETCH(int, pixels);
        QCOMPARE(forms::pixelsOfPoints(points), pixels);
        // The third argument makes the font bold.
        const QFont f = forms::describedFont(QStringLiteral("Courier New"), points, true);
        QCOMPARE(f.pixelSize(), pixels);
        QVERIFY(f.bold());
        // withPoints resizes the font by the same 96 dpi rule.
        QCOMPARE(forms::withPoints(f, 15).pixelSize(), 20);
    }

    void controlsTakeTheirRowsFontOverTheWindowsNotTheirContainers()
    {
        FontProbe f;
        QWidget* root = f.root();
        QCOMPARE(root->font().family(), QStringLiteral("Liberation Sans")); // MS Sans Serif 8.25, bold
        QCOMPARE(root->font().pixelSize(), 11);
        QVERIFY(root->font().bold());

        const QFont plain = f.ctl<QLabel>("lblPlain")->font();
        QCOMPARE(plain.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(plain.pixelSize(), 11);
        QVERIFY(plain.bold());

        // The frame takes its own row's font: Courier New 12 becomes Liberation Mono at 16 pixels.
        const QFont frame = f.ctl<QGroupBox>("Frame1")->font();
        QCOMPARE(frame.family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(frame.pixelSize(), 16);
        // The label in the Courier frame keeps the window's font, as described.
        const QFont inFrame = f.ctl<QLabel>("lblInFrame")->font();
        QCOMPARE(inFrame.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(inFrame.pixelSize(), 11);

        // The button takes its row's Times New Roman at 9.75, which is 13 pixels. It stays bold
        // from the window, not from the frame it sits in.
        const QFont times = f.ctl<QPushButton>("cmdTimes")->font();
        QCOMPARE(times.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(times.pixelSize(), 13);
        QVERIFY(times.bold());
        // A report is drawn in the fixed-pitch family unless its row names another.
        QCOMPARE(f.ctl<QWidget>("txtReport")->font().family(), QStringLiteral("Liberation Mono"));
    }

    void aCaptionTooWideForItsButtonGoesOnToMoreLines()
    {
        FontProbe f;
        // qobject_cast confirms that the control is a forms::Button and not a plain QPushButton.
        auto* tall = qobject_cast<forms::Button*>(f.ctl<QPushButton>("cmdTimes"));
        QVERIFY(tall);
        // The wrap flag is set because the caption is too wide for the button.
        QVERIFY(tall->captionFlags() & Qt::TextWordWrap);
        const QRect lines = tall->fontMetrics().boundingRect(tall->captionRect(), tall->captionFlags(), tall->text());
        // The wrapped caption takes at least two lines of text.
        QVERIFY2(lines.height() >= 2 * tall->fontMetrics().height(), qPrintable(QString::number(lines.height())));
        // The wrapped caption fits inside the button's caption area.
        QVERIFY(tall->captionRect().contains(lines));

        forms::Button wide(QStringLiteral("&OK"));
        wide.resize(120, 25);
        // A short caption on a 120 by 25 button gets no wrap flag.
        QVERIFY(!(wide.captionFlags() & Qt::TextWordWrap));
    }

private:
    std::unique_ptr<test::WindowHome> home_;
};

} // namespace

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(FontsTest)
#include "fonts_qtest.moc"
