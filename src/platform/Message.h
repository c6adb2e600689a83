#pragma once
#include "platform/MsgBoxStyles.h"

#include <QString>

#include <vector>

namespace vantora {

// One message box the window has to show: text, style and title (default "VANTORA").
struct Message {
    QString text;
    int style = vbOKOnly;
    QString title = QStringLiteral("VANTORA");

    friend bool operator==(const Message&, const Message&) = default;
};

// A failure's box, titled "Error " and its number (the database engine's code, or the system's
// error number for a file), so that two failures can be told apart over the phone.
inline Message numberedError(const QString& text, int number)
{
    return Message{text, vbCritical, QStringLiteral("Error ") + QString::number(number)};
}

// "The query was stopped.": the clerk's own doing, not a failure, so a plain box.
inline Message queryStopped()
{
    return Message{QStringLiteral("The query was stopped.")};
}

// What a piece of logic asks of its window, in this order: show the boxes, empty a field, put
// the focus on a control. Controls are named by their control names ("txtUserName"). The form
// layer applies it (Form::apply) and hands back `accepted`: false keeps the focus where it is
// and stops the key, click or action that asked.
struct Outcome {
    std::vector<Message> messages;
    QString clear; // a text control to empty; empty: none
    QString focus; // the control that takes the focus; empty: where the key or click takes it
    bool accepted = true;

    Outcome& say(Message m)
    {
        messages.push_back(std::move(m));
        return *this;
    }
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

} // namespace vantora
