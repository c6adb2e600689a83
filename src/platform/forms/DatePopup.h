#pragma once
#include <QDate>
#include <QFrame>

class QCalendarWidget;

namespace vantora::forms {

// The calendar that drops down under a date field. A click on a day or Enter takes that day;
// Esc or a click elsewhere closes it and changes nothing.
class DatePopup : public QFrame {
    Q_OBJECT

public:
    explicit DatePopup(QWidget* field);

    // Shows the month of `date` (today when null) under the field, that day chosen.
    void open(const QDate& date);
    QCalendarWidget* calendar() const { return calendar_; }

signals:
    void picked(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(const QDate& date);

    QWidget* field_;
    QCalendarWidget* calendar_;
};

} // namespace vantora::forms
