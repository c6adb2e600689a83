#pragma once
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace vantora {

// Lines of a file that a notice names, each by its number and what it is ("line 4, [ftp]
// pasword"): the first few as they are, the others counted with the first and last of their
// numbers, so that a file of a hundred thousand such lines still makes a box of a few lines
// that says where they all are.
class NoticeLines {
public:
    static constexpr int kShown = 5;

    // `item` makes the line's text; it is called only for a line that may be shown.
    template <typename Item>
    void add(int line, Item&& item)
    {
        if (shown_.size() <= kShown) {
            shown_.append({line, item()});
            return;
        }
        ++more_;
        lastLine_ = line;
    }

    bool isEmpty() const { return shown_.isEmpty(); }
    int count() const { return static_cast<int>(shown_.size()) + more_; }
    // Whether some lines are only counted.
    bool cut() const { return more_ > 0; }
    // What the notice says after the lines: how to see them all, where some are only counted.
    QString seeAll() const;
    // The items joined by `separator`, the last by `last`; where lines are only counted, the first
    // few, then `separator` and "and 235 more lines, from line 7 to line 246".
    QString text(const QString& separator, const QString& last) const;

private:
    QList<std::pair<int, QString>> shown_; // one more than is shown once the lines are cut
    int more_ = 0;                         // past shown_
    int lastLine_ = 0;
};

// A name or value from a file as a notice says it: every character seen (visibleText), a long
// one cut after its first 60 characters.
QString noticeName(QStringView name);

} // namespace vantora
