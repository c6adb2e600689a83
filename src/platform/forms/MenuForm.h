#pragma once
#include "platform/forms/Form.h"

#include <QColor>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;

namespace vantora::forms {

// A menu window: buttons (in tab order) inside an optional frame, each running its action.
// The main menu, the segment and balance-report menus and the launchers are all menus; a
// subclass gives its design and keeps its own members and load behaviour.
class MenuForm : public Form {
    Q_OBJECT

public:
    struct Button {
        const char* name;
        const char* caption;
        Twips place; // inside the frame when there is one
        std::function<void()> click;
        ControlOptions options = {};
    };
    struct Design {
        const char* name;
        const char* caption;
        // The frame around the buttons ("Frame1", "Shape1"), drawn as a box; none when unnamed.
        const char* frameName = nullptr;
        Twips frame = {};
        std::optional<QColor> frameColour;
        // The buttons' face (styled buttons); none: plain buttons.
        std::optional<QColor> face;
        std::vector<Button> buttons;
        // The buttons' font family as the window names it ("Times New Roman"); none: the window's.
        const char* buttonFont = nullptr;
    };

    // Places of a column of buttons: the i-th of a column starting at top, step apart.
    static Twips column(int left, int top, int width, int height, int step, int i)
    {
        return {left, top + i * step, width, height};
    }

    QPushButton* button(const char* name);

protected:
    explicit MenuForm(const char* name);
    // Sets the design; call from the subclass's constructor (its actions may capture `this`).
    void setDesign(Design design);

    void buildUi(QWidget* root) override;
    std::span<const ControlSpec> controlTable() const override { return table_; }

private:
    Design design_;
    std::vector<ControlSpec> table_;
};

} // namespace vantora::forms
