#pragma once
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QStringList>

namespace vantora::forms {

class Grid;

// A strip of column heads over a grid whose own head row is hidden. Its text is the strip as
// one caption; it draws each head over the column it names, where the grid has the column (the
// grid's widths are the one source of both), aligned as the column's cells, and follows the grid
// when a column widens or the grid scrolls across. Each column is kept wide enough for its head.
class HeadStrip : public QLabel {
    Q_OBJECT

public:
    explicit HeadStrip(QWidget* parent = nullptr);

    // Follows `grid`: heads[i] stands over column i ("&" marks the access key as in captions),
    // while the strip's text is `caption` (any other text is shown as a plain label's).
    void follow(Grid* grid, QStringList heads, QString caption);

    struct Head {
        QString text;
        QRect rect; // where it is drawn, in the strip's coordinates
        Qt::Alignment align;
    };
    // The heads as drawn now (empty when the strip follows no grid).
    QList<Head> heads() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<Grid> grid_;
    QStringList heads_;
    QString caption_;
};

} // namespace vantora::forms
