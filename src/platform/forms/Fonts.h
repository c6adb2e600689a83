#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

#include <span>

namespace vantora::forms {

// The windows are described in the fonts of the desk they were drawn on (MS Sans Serif 8.25,
// Times New Roman, Courier New, ...), and their controls were sized for those fonts. Here each
// described family is drawn in a free family of the same metrics, so that a control of the
// described size holds what it held there.
struct FontFamily {
    const char* described; // as the windows name it
    const char* installed; // the family drawn here (a Debian font package)
    QFont::StyleHint kind; // what to fall back on when that family is missing
};

// The table: one row per described family.
std::span<const FontFamily> fontTable();

// The family drawn for a described one; a family not in the table is asked for as it stands.
QString installedFamily(const QString& described);

// A described size in points as pixels of a 96 dpi screen (8.25 -> 11, 9.75 -> 13, 12 -> 16).
// Fonts are sized in pixels so that a window looks the same whatever dpi the screen reports.
int pixelsOfPoints(double points);

// A described font: family, size in points, bold.
QFont describedFont(const QString& family, double points, bool bold = false);
// The same font at another described size.
QFont withPoints(QFont font, double points);

// What a window and its controls use when their description names no font: MS Sans Serif 8.25.
inline constexpr const char* kDefaultFamily = "MS Sans Serif";
inline constexpr double kDefaultPoints = 8.25;
QFont defaultFont();

// A font as a window's description gives it.
struct FontSpec {
    const char* family = kDefaultFamily;
    double points = kDefaultPoints;
    bool bold = false;
};
QFont fontOf(const FontSpec& spec);

// The installed families of the table that this machine's font database lacks (empty when all
// are there): without them the windows are drawn in whatever the system picks instead.
QStringList missingFontFamilies();

} // namespace vantora::forms
