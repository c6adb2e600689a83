#pragma once
#include <QDate>
#include <QLineEdit>

class QToolButton;

namespace vantora::forms {

class DatePopup;

// A date field: what the clerk types, read as a date, with a calendar that drops down from its
// button, F4 or Alt+Down. It may hold no date (shown blank): value() is then a null QDate and
// hasDate() false.
//
// Typing takes dd/mm/yyyy, d/m/yyyy ("/", "-" or "." between), ddmmyyyy and a date written year
// first (yyyy-mm-dd); day and month stand in the order setDayFirst() gives, day first unless
// the settings say otherwise. However the clerk meets the field, a whole date typed is the date:
// - with its text selected (reached by Tab) the typing replaces it;
// - typed at either end of the date it shows (clicked at the start or the end), the first
//   character typed since the field took the focus begins a new date;
// - inside a date of full length it types over the digit there, as a date picker does;
// - otherwise (an empty or half-edited text) it types as any text box; Backspace and Delete
//   edit as there.
// Only digits and separators are taken, ten characters at most.
//
// The text is read when the clerk leaves the field (Tab, Enter, a click on another control, an
// access key; the form layer asks acceptTyped() first): a date is shown again as the field shows
// dates (01/04/2008); a text that is no date ("31/02/2008", "1/4") is refused with a message and
// the focus stays, the text selected. value() reads the text as it stands, so a text that is no
// date is never taken for another date.
class DateField : public QLineEdit {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    bool hasDate() const;
    // The date the text reads as, or a null QDate when it is empty or no date.
    QDate value() const;
    // Shows the date; a null or invalid date empties the field.
    void setValue(const QDate& date);
    void clearValue() { setValue(QDate()); }

    // Reads the typed text. True when it is empty or a date (then shown as the field shows
    // dates); else a message says so, the text is selected and the answer is false.
    bool acceptTyped();

    // Drops the calendar down, the field's date (else today) chosen in it.
    void showCalendar();
    // The drop-down while it is built (after the first showCalendar()), else nullptr.
    DatePopup* calendarPopup() const { return popup_; }

    // The order of day and month in what every date field shows and takes (the settings' order
    // of day and month in input dates).
    static void setDayFirst(bool dayFirst);
    static bool dayFirst();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void type(QChar c);
    bool typeOver(QChar c);
    void showAsDate(const QDate& date);
    void placeButton();

    QToolButton* button_;
    DatePopup* popup_ = nullptr;
    // Nothing typed since the field took the focus or was given its date.
    bool shownUntouched_ = true;
};

} // namespace vantora::forms
