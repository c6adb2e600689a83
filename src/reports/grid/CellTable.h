#pragma once
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <vector>

namespace vantora::reports {

// One column of an on-screen grid: its head, the alignment of its cells, its width in twips
// (0: the grid's own) and whether it holds free text (names, narrations) that the grid cuts at
// that width; a column of figures is widened to show them whole.
struct ColumnHead {
    QString title;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    int widthTwips = 0;
    bool cut = false;
};

// How one cell is drawn besides its text: colours as 0xRRGGBB (none: the grid's own) and bold.
struct CellLook {
    std::optional<uint32_t> fore;
    std::optional<uint32_t> back;
    bool bold = false;
};

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kLightGrey = 0xE0E0E0;

// What an on-screen grid shows, as the report logic lays it out: rows kept as they were read,
// each cell's text made only when asked for. The windows show it through one table model.
class CellTable {
public:
    virtual ~CellTable() = default;

    virtual int rowCount() const = 0;
    // row and col are always inside the table.
    virtual QString cell(int row, int col) const = 0;
    virtual CellLook look(int /*row*/, int /*col*/) const { return {}; }
    virtual QString toolTip(int /*row*/) const { return {}; }
};

} // namespace vantora::reports
