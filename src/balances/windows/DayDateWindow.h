#pragma once
#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QPushButton>

namespace vantora::balances {

// "ENTER PARAMETER" (FRMA4TV): the date of the transactions view, yesterday on a fresh load.
// VIEW hides it (keeping the date) and opens the view; EXIT and Esc close it. Whenever it is
// closed, the segment menu comes back.
class DayDateWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMA4TV;
    DayDateWindow();

    forms::Ctl<forms::DateField> TXTDT1{this, "TXTDT1"};
    forms::Ctl<QPushButton> L1{this, "L1"};
    forms::Ctl<QPushButton> GlintButton1{this, "GlintButton1"};
    forms::Ctl<QPushButton> CMDOK{this, "CMDOK"};
    forms::Ctl<QPushButton> CMDCANCEL{this, "CMDCANCEL"};

    void CMDOK_Click();     // view
    void CMDCANCEL_Click(); // exit

protected:
    void wire() override;
    void formLoad() override;
    bool queryUnload(UnloadMode mode) override;
    void formUnload() override;

private:
    bool menuAfterUnload_ = false;
};

} // namespace vantora::balances
