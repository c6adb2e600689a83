#pragma once
#include <QString>
#include <QStringView>

namespace vantora {

// Text from a file as a notice shows it: each character that is drawn as nothing or as a blank
// that is no plain space, so that a name holding it looks like another, as its code point in angle
// brackets ("<U+FEFF>password"); every other character as it is. Those are the control and format
// characters (a byte-order mark, a zero-width space, a direction mark, a soft hyphen), the spaces
// other than U+0020 (a no-break space), the line and paragraph separators, and the other
// characters Unicode has drawn as nothing by default (variation selectors, the Hangul fillers).
QString visibleText(QStringView text);

// A notice with, where it shows a character by its code point, a paragraph that says what such a
// code stands for.
QString withCodesExplained(const QString& notice);

} // namespace vantora
