#pragma once
#include "platform/Db.h"

#include <QString>

#include <cstdint>

namespace vantora {

// The main window's working state, shared by every report window for the whole run.
struct WorkingState {
    int32_t BranchCode = 0; // the branch's three-digit code as a number; 0 until set
    db::Database BranchConn; // the one shared connection to DATA/VANT<branch>.mdb; unopened until set
    QString SegCode;         // "CM", "BM", "FO", "BF", "FOC" or "MCX"; empty until chosen

    // Puts `fresh` in place of the shared connection, closing the old one first.
    void replaceBranchConn(db::Database fresh)
    {
        BranchConn.close();
        BranchConn = std::move(fresh);
    }
    // The main window's unload: closes the connection when it is open, else does nothing.
    void closeBranchConn() { BranchConn.close(); }
};

// The process-wide working state; the main window owns it for the whole run.
WorkingState& workingState();

} // namespace vantora
