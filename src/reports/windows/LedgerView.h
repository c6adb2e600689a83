#pragma once
#include "reports/ledger/LedgerRequest.h"

namespace vantora::reports {

// The window that shows a ledger once its request has written the statement (the ledger grid).
// The ledger window hands it each written request.
class LedgerView {
public:
    virtual ~LedgerView() = default;
    virtual void showLedger(const LedgerRequest& request) = 0;
};

} // namespace vantora::reports
