#pragma once
#include <QPushButton>

namespace vantora::forms {

// The program's push button. Its caption is drawn on one line when it fits the button's width;
// otherwise it is broken at its blanks onto as many lines as it needs, centred, so that a narrow,
// tall button ("View Position") shows its whole caption.
class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(const QString& caption, QWidget* parent = nullptr);

    // The rectangle the caption is drawn in, and the flags it is drawn with.
    QRect captionRect() const;
    int captionFlags() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vantora::forms
