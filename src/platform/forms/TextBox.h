#pragma once
#include <QLineEdit>

namespace vantora::forms {

// A text box as the program's windows know it:
// - its limit stops typing only: a value the program puts there stays whole, so a value read
//   from a file and saved again is written back as it was read;
// - it takes only characters that Windows-1252 can hold (everything the program writes is
//   Windows-1252 text): any other character is refused where it is typed, with a message.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    // The most characters typing may reach (0: no limit).
    void setTypingLimit(int limit) { limit_ = limit; }
    int typingLimit() const { return limit_; }

protected:
    // Every way the user edits: keys (and Ctrl+V), input methods, drops, the context menu.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    template <class Edit>
    void checked(Edit&& edit);

    int limit_ = 0;
};

} // namespace vantora::forms
