#pragma once
#include "platform/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace vantora::app {

// "ENTER YOUR BRANCH CODE": takes a branch code, opens that branch's accounts database as the
// shared connection and goes on to the segment menu. No menu leads here.
class FRMBCODE : public forms::Form {
public:
    static constexpr const char* kName = "FRMBCODE";
    FRMBCODE();

    QLineEdit* TXTBCODE();
    QPushButton* CMDOK();
    QPushButton* Command1(); // CANCEL

    void CMDOK_Click();
    void Command1_Click();

protected:
    void buildUi(QWidget* root) override;
    void formLoad() override;
};

} // namespace vantora::app
