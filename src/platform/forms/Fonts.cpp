#include "platform/forms/Fonts.h"

#include <QFontDatabase>
#include <QtMath>

namespace vantora::forms {

namespace {

// Liberation (fonts-liberation2) has the metrics of Arial, Times New Roman and Courier New;
// MS Sans Serif is drawn in the Arial-metric face, as Windows itself substitutes it. P052
// (fonts-urw-base35) has the metrics of Palatino, which Book Antiqua shares. Verdana has no
// free metric twin: DejaVu Sans (fonts-dejavu-core), drawn from the same wide design, is the
// nearest.
constexpr FontFamily kTable[] = {
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif},
    {"Arial", "Liberation Sans", QFont::SansSerif},
    {"Times New Roman", "Liberation Serif", QFont::Serif},
    {"Courier New", "Liberation Mono", QFont::TypeWriter},
    {"Book Antiqua", "P052", QFont::Serif},
    {"Verdana", "DejaVu Sans", QFont::SansSerif},
};

const FontFamily* rowOf(const QString& described)
{
    for (const FontFamily& f : kTable) {
        if (described.compare(QLatin1String(f.described), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

} // namespace

std::span<const FontFamily> fontTable()
{
    return kTable;
}

QString installedFamily(const QString& described)
{
    const FontFamily* row = rowOf(described);
    return row ? QString::fromLatin1(row->installed) : described;
}

int pixelsOfPoints(double points)
{
    return qMax(1, qRound(points * 96.0 / 72.0));
}

QFont describedFont(const QString& family, double points, bool bold)
{
    QFont font(installedFamily(family));
    if (const FontFamily* row = rowOf(family))
        font.setStyleHint(row->kind);
    font.setPixelSize(pixelsOfPoints(points));
    font.setBold(bold);
    return font;
}

QFont withPoints(QFont font, double points)
{
    font.setPixelSize(pixelsOfPoints(points));
    return font;
}

QFont defaultFont()
{
    return fontOf(FontSpec{});
}

QFont fontOf(const FontSpec& spec)
{
    return describedFont(QString::fromLatin1(spec.family), spec.points, spec.bold);
}

QStringList missingFontFamilies()
{
    QStringList present;
    for (const QString& family : QFontDatabase::families())
        present << family.section(QStringLiteral(" ["), 0, 0); // "P052 [urw]": a family of a foundry
    QStringList missing;
    for (const FontFamily& f : kTable) {
        const QString family = QString::fromLatin1(f.installed);
        if (!present.contains(family, Qt::CaseInsensitive) && !missing.contains(family))
            missing << family;
    }
    return missing;
}

} // namespace vantora::forms
