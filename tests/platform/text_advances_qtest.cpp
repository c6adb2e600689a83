// Quick text widths: added up from each character's advance and each pair's kerning, they agree
// with the width Qt shapes for the text, in every font of the font table, plain and bold; a
// text they cannot tell is left to be measured as drawn.
#include "platform/forms/Fonts.h"
#include "platform/forms/TextAdvances.h"

#include <QFontMetricsF>
#include <QtTest>

using namespace vantora;

namespace {

class TextAdvancesTest : public QObject {
    Q_OBJECT

private slots:
    void quickWidthsAgreeWithShapedOnes()
    {
        const QStringList texts = {
            QStringLiteral("98,76,54,321.09"), QStringLiteral("31/03/2025"), QStringLiteral("Dr"),
            QStringLiteral("Cr   OPENING BALANCE"), QStringLiteral("AVATAR"), QStringLiteral("WAVE To. Yo, Ty"),
            QStringLiteral("office fluff"), QStringLiteral("LT P. F, r. y, T."), QStringLiteral("  DOCNO "),
            QStringLiteral("B1001"), QStringLiteral("\u00c9T\u00c9 \u00e0 25\u00b0"), QString(),
        };
        for (const forms::FontFamily& family : forms::fontTable()) {
            for (double points : {8.25, 9.75, 12.0}) {
                for (bool bold : {false, true}) {
                    const QFont font = forms::describedFont(QLatin1String(family.described), points, bold);
                    const QFontMetricsF shaped(font);
                    forms::TextAdvances quick(font);
                    for (const QString& text : texts) {
                        const std::optional<qreal> w = quick.width(text);
                        QVERIFY2(w && qAbs(*w - shaped.horizontalAdvance(text)) < 0.1,
                                 qPrintable(QStringLiteral("%1 %2 %3: \"%4\" %5 against %6")
                                                .arg(QLatin1String(family.described))
                                                .arg(points)
                                                .arg(bold)
                                                .arg(text)
                                                .arg(w ? *w : -1)
                                                .arg(shaped.horizontalAdvance(text))));
                    }
                }
            }
        }
    }

    void textsItCannotTellAreLeftToBeMeasured()
    {
        forms::TextAdvances& quick = forms::TextAdvances::of(forms::defaultFont());
        for (const QString& text : {QStringLiteral("12\n34"), QStringLiteral("\t5"), QStringLiteral("\u20b9 5.00"),
                                    QStringLiteral("\u0928\u092e"), QStringLiteral("AB\u0085")})
            QVERIFY2(!quick.width(text), qPrintable(text));
        QVERIFY(quick.width(QStringLiteral("5.00")));
        QCOMPARE(&forms::TextAdvances::of(forms::defaultFont()), &quick); // one table a font
    }
};

} // namespace

QTEST_MAIN(TextAdvancesTest)
#include "text_advances_qtest.moc"
