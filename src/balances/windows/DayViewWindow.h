#pragma once
#include "balances/models/DayLinesModel.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/WindowNames.h"

#include <QPushButton>

#include <array>

namespace vantora::balances {

// "TRANSACTION VIEW BY DATE" (FRMTRANV): every transaction line of the date chosen in FRMA4TV,
// of every branch, in six grids, one per segment, filled once at load. A segment's button or
// its key (1 to 6, main keyboard or keypad) brings its grid to view.
class DayViewWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMTRANV;
    DayViewWindow();

    // The grid (MSF1 ... MSF6) and the button of a segment, in the order of filling (CM, BM,
    // FO, BF, FOC, MCX).
    forms::Grid* grid(int segment);
    QPushButton* button(int segment);
    DayLinesModel* model(int segment);
    // The segment whose grid is in view.
    int shown() const { return shown_; }

    // Brings the segment's grid to view and marks its button (the buttons' handlers).
    void showSegment(int segment);

protected:
    void wire() override;
    void formLoad() override;
    bool formKeyPress(QKeyEvent* event) override;
    bool queryUnload(UnloadMode mode) override;
    void formUnload() override;

private:
    void fill();

    std::array<DayLinesModel*, 6> models_{};
    int shown_ = 0;
    bool menuAfterUnload_ = false;
};

} // namespace vantora::balances
