#pragma once
#include "branch/WorkingState.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

class QMdiArea;

namespace vantora::app {

// The main window (MDIForm1): a frame whose area holds the menus and the report windows, with the
// company strip along its bottom. It owns the working state that the report windows share
// (BranchCode, BranchConn, SegCode) and closes the shared connection when it closes.
class MainWindow : public forms::Form {
public:
    static constexpr const char* kName = win::MDIForm1;
    MainWindow();

    // Where the child windows live.
    QMdiArea* area();

    // The working state: the same three values for every window, for the whole run.
    WorkingState& state() { return workingState(); }
    int32_t& BranchCode() { return state().BranchCode; }
    db::Database& BranchConn() { return state().BranchConn; }
    QString& SegCode() { return state().SegCode; }

protected:
    void buildUi(QWidget* root) override;
    void formLoad() override;   // MDIForm_Load
    void formUnload() override; // MDIForm_Unload
};

} // namespace vantora::app
