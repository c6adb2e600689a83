/*
 * Turns a menu's Design into the control table that the base Form builds its widgets from, then
 * attaches each button's click action once the widgets exist. setDesign must run before buildUi,
 * because buildUi reads both design_ and the table.
 */
#include "platform/forms/MenuForm.h"

#include <QPushButton>

namespace vantora::forms {

MenuForm::MenuForm(const char* name) : Form(QString::fromLatin1(name)) {}

void MenuForm::setDesign(Design design)
{
    design_ = std::move(design);
    table_.clear();
    // The frame box is listed ahead of the buttons, which name it as their parent.
    if (design_.frameName)
        table_.push_back({Kind::Box, design_.frameName, nullptr, design_.frame, {.back = design_.frameColour}});
    for (const Button& b : design_.buttons) {
        ControlOptions o = b.options;
        if (design_.frameName)
            o.parent = design_.frameName;
        // A button's own face and font win; the design's values only fill what a button leaves
        // unset.
        if (!o.face)
            o.face = design_.face;
        if (!o.font)
            o.font = design_.buttonFont;
        table_.push_back({Kind::Button, b.name, b.caption, b.place, o});
    }
}

QPushButton* MenuForm::button(const char* name)
{
    return ctl<QPushButton>(name);
}

void MenuForm::buildUi(QWidget* root)
{
    root->setWindowTitle(QString::fromLatin1(design_.caption));
    Form::buildUi(root);
    for (const Button& b : design_.buttons) {
        if (b.click)
            onClick(button(b.name), b.click);
    }
}

} // namespace vantora::forms
