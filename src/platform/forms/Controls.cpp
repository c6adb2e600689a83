/*
 * Small helpers for building controls. They place a widget by twips, make a named Button, fill a
 * background from the palette and chain the tab order. They also keep a flag on the widget that
 * marks whether it cuts its text at its edge.
 */
#include "platform/forms/Controls.h"

#include <QPalette>
#include "platform/forms/Button.h"

#include <QPushButton>

namespace vantora::forms {

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    // Each value goes through twips() on its own, so left and width are rounded separately.
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new Button(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void setBackColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Without auto-fill, the Window colour set in the palette would not be painted behind the
    // widget.
    w->setAutoFillBackground(true);
}

void setTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // The first widget only becomes the previous one, so a list of one sets no order.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

namespace {
constexpr char kCutsText[] = "vantoraCutsText";
}

void setCutsText(QWidget* w, bool on)
{
    // Kept as a dynamic property, so cutsText reads false for a widget never marked.
    w->setProperty(kCutsText, on);
}

bool cutsText(const QWidget* w)
{
    return w->property(kCutsText).toBool();
}

} // namespace vantora::forms
