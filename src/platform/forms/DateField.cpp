#include "platform/forms/DateField.h"

namespace vantora::forms {

namespace {
// The empty field: the earliest date the field takes, shown as a blank.
const QDate kEmpty(1752, 9, 14);
} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kEmpty);
}

bool DateField::hasDate() const
{
    return date() != kEmpty;
}

QDate DateField::value() const
{
    return hasDate() ? date() : QDate();
}

void DateField::setValue(const QDate& date)
{
    setDate(date.isValid() && date > kEmpty ? date : kEmpty);
}

} // namespace vantora::forms
