#pragma once
#include <QDate>
#include <QDateEdit>

namespace vantora::forms {

// A date picker showing "dd/MM/yyyy" with its calendar drop-down. It may hold no date (shown
// blank): date() is then a null QDate and hasDate() false.
class DateField : public QDateEdit {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    bool hasDate() const;
    // The date shown, or a null QDate when the field is empty.
    QDate value() const;
    // Shows the date; a null or invalid date empties the field.
    void setValue(const QDate& date);
    void clearValue() { setValue(QDate()); }
};

} // namespace vantora::forms
