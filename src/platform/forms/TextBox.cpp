/*
 * Refuses user edits that would pass the typing limit or bring in a character Windows-1252 cannot
 * hold. Each edit event goes through checked(), which saves the text and cursor, lets QLineEdit
 * apply the event, then restores both if the result is refused.
 */
#include "platform/forms/TextBox.h"

#include "platform/TextCodec.h"
#include "platform/forms/MsgBox.h"

#include <QPointer>

namespace vantora::forms {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

template <class Edit>
void TextBox::checked(Edit&& edit)
{
    const QString before = text();
    const int cursor = cursorPosition();
    QPointer<TextBox> alive(this); // a context menu runs its own event loop
    edit();
    if (!alive)
        return;
    const QString now = text();
    if (now == before)
        return;
    // Only an edit that grows the text past the limit counts. With a limit of 10 and a
    // 12-character value set by the program, deleting one character leaves 11, which is kept.
    const bool tooLong = limit_ > 0 && now.size() > limit_ && now.size() > before.size();
    QString foreign;
    for (const QChar c : now) {
        if (!cp1252CanHold(c)) {
            foreign = c;
            break;
        }
    }
    if (!tooLong && foreign.isEmpty())
        return;
    setText(before);
    setCursorPosition(cursor);
    if (!foreign.isEmpty())
        MsgBox(QStringLiteral("The character \"%1\" cannot be used here.").arg(foreign), vbCritical,
               QStringLiteral("Invalid"));
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    checked([&] { QLineEdit::keyPressEvent(event); });
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    checked([&] { QLineEdit::inputMethodEvent(event); });
}

void TextBox::dropEvent(QDropEvent* event)
{
    checked([&] { QLineEdit::dropEvent(event); });
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    checked([&] { QLineEdit::contextMenuEvent(event); });
}

} // namespace vantora::forms
