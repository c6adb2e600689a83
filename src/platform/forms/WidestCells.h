#pragma once
#include <QFont>

#include <vector>

namespace vantora::forms {

class TableModel;

// The rows among `first`..`last` whose cells in column `col` may be the widest, as drawn in
// `font` (bold cells in its bold): every text is sized quickly (TextAdvances; a text it cannot
// tell is measured as drawn), and the rows within a pixel of the widest are kept, one row for
// the texts of one width and weight, at most `most` rows, the widest first to stay. A grid
// measures only these as its cells lay them out. Empty when every cell is empty.
std::vector<int> widestCells(const TableModel& model, int col, int first, int last, const QFont& font,
                             std::size_t most = 32);

} // namespace vantora::forms
