#include "platform/NoticeLines.h"

#include "platform/VisibleText.h"

#include <QStringList>

namespace vantora {

QString NoticeLines::text(const QString& separator, const QString& last) const
{
    QStringList items;
    for (const auto& [line, item] : shown_)
        items.append(item);
    if (cut()) {
        // The last line kept is counted with the others: "and 1 more line" never stands for one
        // that could have been shown.
        const int first = shown_.last().first;
        items.removeLast();
        return items.join(separator) + separator +
               QStringLiteral("and %1 more lines, from line %2 to line %3").arg(more_ + 1).arg(first).arg(lastLine_);
    }
    if (items.size() < 2)
        return items.join(QString());
    const QString final = items.takeLast();
    return items.join(separator) + last + final;
}

QString NoticeLines::seeAll() const
{
    return cut() ? QStringLiteral(" Open the file in a text editor to see them all.") : QString();
}

QString noticeName(QStringView name)
{
    constexpr qsizetype kLongest = 60;
    if (name.size() <= kLongest)
        return visibleText(name);
    // Not between the two halves of a character beyond U+FFFF.
    const qsizetype cut = name[kLongest - 1].isHighSurrogate() ? kLongest - 1 : kLongest;
    return visibleText(name.left(cut)) + QStringLiteral("\u2026");
}

} // namespace vantora
