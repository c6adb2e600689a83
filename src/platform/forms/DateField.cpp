#include "platform/forms/DateField.h"

#include "platform/DateText.h"
#include "platform/TypedDate.h"
#include "platform/forms/DatePopup.h"
#include "platform/forms/MsgBox.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace vantora::forms {

namespace {

bool g_dayFirst = true;

// The longest text a date is typed as: 01/04/2008, 2008-04-01.
constexpr int kFullLength = 10;
// The drop-down button, as wide as a scroll bar's arrow.
constexpr int kButtonWidth = 16;

bool isDateCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || isDateSeparator(c);
}

} // namespace

void DateField::setDayFirst(bool dayFirst)
{
    g_dayFirst = dayFirst;
}

bool DateField::dayFirst()
{
    return g_dayFirst;
}

DateField::DateField(QWidget* parent) : QLineEdit(parent), button_(new QToolButton(this))
{
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9/.\\-]{0,%1}").arg(kFullLength)), this));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    connect(button_, &QToolButton::clicked, this, &DateField::showCalendar);
    connect(this, &QLineEdit::textEdited, this, [this] { shownUntouched_ = false; });
    setTextMargins(0, 0, kButtonWidth, 0);
    placeButton();
}

bool DateField::hasDate() const
{
    return value().isValid();
}

QDate DateField::value() const
{
    const TypedDate typed = readTypedDate(text(), g_dayFirst);
    return typed.kind == TypedDate::Date ? typed.date : QDate();
}

void DateField::setValue(const QDate& date)
{
    setText(shownDate(date, g_dayFirst));
    shownUntouched_ = true;
}

bool DateField::acceptTyped()
{
    const TypedDate typed = readTypedDate(text(), g_dayFirst);
    switch (typed.kind) {
    case TypedDate::Blank:
        if (!text().isEmpty())
            clear();
        return true;
    case TypedDate::Date:
        showAsDate(typed.date);
        return true;
    case TypedDate::NotADate:
        break;
    }
    MsgBox(QStringLiteral("\"%1\" is not a date. Type the date as %2.").arg(text(), typedDatePattern(g_dayFirst)),
           vbCritical, QStringLiteral("Invalid"));
    selectAll();
    return false;
}

void DateField::showCalendar()
{
    if (!popup_) {
        popup_ = new DatePopup(this);
        connect(popup_, &DatePopup::picked, this, [this](const QDate& date) {
            setValue(date);
            setFocus(Qt::PopupFocusReason);
            selectAll();
        });
    }
    popup_->open(value());
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
        (event->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
        showCalendar();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (isDateCharacter(typed[0]) && !isReadOnly())
            type(typed[0]);
        return; // a letter or a blank has no place in a date
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::type(QChar c)
{
    const QString now = text();
    const int at = cursorPosition();
    const bool untouched = std::exchange(shownUntouched_, false);
    if (!hasSelectedText()) {
        const QDate shown = value();
        if (untouched && (at == 0 || at == now.size()) && shown.isValid() && now == shownDate(shown, g_dayFirst)) {
            setText(QString(c)); // a new date begins
            return;
        }
        if (now.size() >= kFullLength && at > 0 && at < now.size() && typeOver(c))
            return;
    }
    insert(QString(c)); // replaces a selection; the validator keeps the length and characters
}

// Types c over the character at the cursor inside a text of full length. A separator typed
// after the first digit of a day or month ends that part ("4/" makes 04/). False when c has no
// place there.
bool DateField::typeOver(QChar c)
{
    QString t = text();
    int at = cursorPosition();
    if (isDateSeparator(c)) {
        if (isDateSeparator(t[at])) {
            setCursorPosition(at + 1);
            return true;
        }
        int start = at;
        while (start > 0 && !isDateSeparator(t[start - 1]))
            --start;
        int end = at;
        while (end < t.size() && !isDateSeparator(t[end]))
            ++end;
        if (at - start != 1 || end == t.size())
            return true; // nothing to end here: the character is dropped
        t.replace(start, end - start, QLatin1Char('0') + t[start]);
        setText(t);
        setCursorPosition(start + 3);
        return true;
    }
    if (isDateSeparator(t[at]))
        ++at;
    if (at >= t.size())
        return false;
    t[at] = c;
    setText(t);
    setCursorPosition(at + 1);
    return true;
}

void DateField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    shownUntouched_ = true;
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const TypedDate typed = readTypedDate(text(), g_dayFirst);
    if (typed.kind == TypedDate::Date)
        showAsDate(typed.date);
}

// A date typed otherwise than shown (1/4/2008) is shown as the field shows dates.
void DateField::showAsDate(const QDate& date)
{
    if (text() != shownDate(date, g_dayFirst))
        setValue(date);
}

void DateField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void DateField::placeButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    button_->setGeometry(width() - frame - kButtonWidth, frame, kButtonWidth, qMax(0, height() - 2 * frame));
}

} // namespace vantora::forms
