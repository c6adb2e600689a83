#pragma once
#include <QString>

namespace vantora {

// Box styles, as the message boxes of the windows take them.
inline constexpr int kMsgOk = 0;
inline constexpr int kMsgYesNo = 4;
inline constexpr int kMsgCritical = 16;
inline constexpr int kMsgInformation = 64;

// One message box the window has to show: text, style and title (default "VANTORA").
struct Message {
    QString text;
    int style = kMsgOk;
    QString title = QStringLiteral("VANTORA");

    friend bool operator==(const Message&, const Message&) = default;
};

} // namespace vantora
