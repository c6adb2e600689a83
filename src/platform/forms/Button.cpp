/*
 * Draws a push button's caption on one line when it fits, or wrapped over several lines when it
 * does not. captionFlags measures the caption against the style's contents rectangle from
 * captionRect to choose between the two. paintEvent leaves the one-line case to QPushButton. In
 * the wrapped case it paints the face itself and then the text, both worked out again from the
 * current text, font and size on every paint.
 */
#include "platform/forms/Button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vantora::forms {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QRect Button::captionRect() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
}

int Button::captionFlags() const
{
    // TextShowMnemonic makes the measurement skip the "&" of "&SAVE", as drawing does.
    const bool oneLine = fontMetrics().size(Qt::TextShowMnemonic, text()).width() <= captionRect().width();
    return Qt::AlignCenter | Qt::TextShowMnemonic | (oneLine ? 0 : Qt::TextWordWrap);
}

void Button::paintEvent(QPaintEvent* event)
{
    if (!(captionFlags() & Qt::TextWordWrap)) {
        QPushButton::paintEvent(event);
        return;
    }
    // The face as the style draws it without a caption, then the caption in lines.
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // An emptied caption keeps the style from drawing a one-line caption beneath the wrapped one.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    QRect r = captionRect();
    // A pressed or checked button moves its caption by the style's own shift, as QPushButton
    // would.
    if (isDown() || isChecked())
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    int flags = captionFlags();
    // The "&" underline is hidden when the style shows shortcuts only on demand.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&p, r, flags, opt.palette, isEnabled(), text(), QPalette::ButtonText);
}

} // namespace vantora::forms
