#pragma once
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QPlainTextEdit>

namespace vantora::reports {

// "LEDGER" (FRMILED): the ledger text file of the ledger window's path, read-only in a
// fixed-pitch view, scrolled to its first closing balance. Esc closes it.
class LedgerTextWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMILED;
    LedgerTextWindow();

    forms::Ctl<QPlainTextEdit> NTXTL{this, "NTXTL"};

protected:
    void formLoad() override;
};

} // namespace vantora::reports
