/*
 * Look helpers for the margin windows: label text colour from a colour number, left-click handling
 * on labels through the form's handler boundary, and a gradient background drawn from precomputed
 * lines.
 */
#include "clientinfo/windows/WindowLook.h"

#include "platform/forms/Form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace vantora::clientinfo {

namespace {

// Runs its handler when the left button is released over the label it watches.
class LabelClick : public QObject {
public:
    // The filter is parented to the label, so it lives exactly as long as the label and needs no
    // other owner.
    LabelClick(forms::Form& form, QLabel* label, std::function<void()> handler)
        : QObject(label), form_(form), handler_(std::move(handler))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false for every event, including clicks, lets the label still receive each
        // event it would otherwise get.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        auto* label = static_cast<QLabel*>(watched);
        // The release must fall inside the label, so a press that is dragged off the label before
        // release runs nothing.
        if (e->button() == Qt::LeftButton && label->rect().contains(e->position().toPoint()))
            form_.run(label->objectName() + QStringLiteral("_Click"), handler_);
        return false;
    }

private:
    forms::Form& form_;
    std::function<void()> handler_;
};

} // namespace

void setTextColour(QLabel* label, uint32_t colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colourOf(colour));
    label->setPalette(pal);
}

void onLabelClick(forms::Form& form, QLabel* label, std::function<void()> handler)
{
    // This is not a leak: the new filter is owned by the label through its QObject parent.
    new LabelClick(form, label, std::move(handler));
}

void paintGradient(QPainter& painter, const QWidget* area, int style, Rgb first, Rgb second)
{
    const auto lines = gradientLines(style, area->width(), area->height(), first, second);
    QPen pen;
    pen.setWidth(1);
    // Each precomputed line is drawn one pixel wide in its own colour.
    for (const GradientLine& l : lines) {
        pen.setColor(colourOf(l.colour));
        painter.setPen(pen);
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
}

} // namespace vantora::clientinfo
