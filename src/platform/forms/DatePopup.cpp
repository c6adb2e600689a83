/*
 * A calendar drop-down for a date field: open() picks the given day (or today), places the popup
 * under the field and shows it, and a click or activation on a day hides it and emits picked. As a
 * Qt::Popup frame it also closes on a click elsewhere, and Esc pressed in the calendar or any of
 * its children hides it.
 */
#include "platform/forms/DatePopup.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace vantora::forms {

DatePopup::DatePopup(QWidget* field) : QFrame(field, Qt::Popup), field_(field), calendar_(new QCalendarWidget(this))
{
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Esc reaches the calendar's day table first; it closes the drop-down from wherever it is.
    calendar_->installEventFilter(this);
    for (QObject* child : calendar_->findChildren<QObject*>())
        child->installEventFilter(this);
    connect(calendar_, &QCalendarWidget::clicked, this, &DatePopup::take);
    connect(calendar_, &QCalendarWidget::activated, this, &DatePopup::take);
}

void DatePopup::open(const QDate& date)
{
    calendar_->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    // Fits the frame to the calendar first, so the height() and width() used for placement below
    // are current.
    adjustSize();
    QPoint at = field_->mapToGlobal(QPoint(0, field_->height()));
    if (const QScreen* screen = field_->screen()) {
        const QRect room = screen->availableGeometry();
        // When the popup would pass the screen's usable bottom, it opens above the field instead.
        if (at.y() + height() > room.bottom())
            at.setY(field_->mapToGlobal(QPoint(0, 0)).y() - height());
        // Keeps the popup on screen horizontally: with a screen spanning 0 to 1919, a width of 300
        // and x 1800, x becomes 1619; qMax pins x to the left edge when the popup is wider than
        // the screen.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - width())));
    }
    move(at);
    show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

bool DatePopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void DatePopup::take(const QDate& date)
{
    // The popup is already hidden when the picked signal's receivers run.
    hide();
    emit picked(date);
}

} // namespace vantora::forms
