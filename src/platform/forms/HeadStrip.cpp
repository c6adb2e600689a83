/*
 * Draws a grid's column heads in a label, each lined up over its column and aligned as that
 * column's cells are. follow() ties the strip to a Grid, repaints it when a column is resized or
 * the grid scrolls across, and keeps each column at least as wide as its head. While the label's
 * text equals the caption given to follow(), paintEvent draws the heads that heads() places; with
 * no grid or any other text it paints as a plain label.
 */
#include "platform/forms/HeadStrip.h"

#include "platform/forms/Grid.h"
#include "platform/forms/TableModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>

namespace vantora::forms {

HeadStrip::HeadStrip(QWidget* parent) : QLabel(parent) {}

void HeadStrip::follow(Grid* grid, QStringList heads, QString caption)
{
    caption_ = std::move(caption);
    // Drops the connections to the grid followed before, so its resizes no longer repaint this
    // strip.
    if (grid_)
        disconnect(grid_, nullptr, this, nullptr);
    grid_ = grid;
    heads_ = std::move(heads);
    if (!grid)
        return;
    const auto repaint = [this] { update(); };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    // The focus frame margin plus one, on both sides: a margin of 2 gives 6 pixels.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QFontMetricsF fm(font());
    for (int c = 0; c < heads_.size(); ++c)
        grid->setMinimumColumnWidth(c, qCeil(fm.size(Qt::TextShowMnemonic, heads_[c]).width()) + margins + 1);
    update();
}

QList<HeadStrip::Head> HeadStrip::heads() const
{
    QList<Head> out;
    if (!grid_ || !grid_->model() || text() != caption_)
        return out;
    const TableModel* model = grid_->tableModel();
    const int margin = grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
    // The viewport's left edge in this strip's coordinates, so a column's viewport position, which
    // shifts as the grid scrolls, lands over the same column here.
    const QPoint origin = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0)));
    const QRect inside = contentsRect();
    for (int c = 0; c < heads_.size() && c < grid_->cols(); ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        const int left = origin.x() + grid_->columnViewportPosition(c);
        // Inset by the margin on each side, inside the room follow() reserved for the head.
        const QRect column(left + margin, inside.top(), grid_->columnWidth(c) - 2 * margin, inside.height());
        Qt::Alignment align = Qt::AlignLeft;
        // Left-aligned when the model is not a TableModel or has fewer described columns than
        // heads.
        if (model && c < static_cast<int>(model->columns().size()))
            align = model->columns()[c].align & Qt::AlignHorizontal_Mask;
        out.append({heads_[c], column, align | Qt::AlignVCenter});
    }
    return out;
}

void HeadStrip::paintEvent(QPaintEvent* event)
{
    if (!grid_ || text() != caption_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setClipRect(contentsRect());
    for (const Head& h : heads()) {
        int flags = int(h.align) | Qt::TextShowMnemonic;
        // The & is still taken as a mnemonic, but its underline is hidden when the style shows
        // none.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
            flags |= Qt::TextHideMnemonic;
        style()->drawItemText(&p, h.rect, flags, palette(), isEnabled(), h.text, foregroundRole());
    }
}

} // namespace vantora::forms
