/*
 * Presents one QueryResult as a forms::TableModel, owning the result by value. The column list is
 * built once at construction from the result's headers and the window's fixed layout. text formats
 * each cell on demand through cellText and the column's format. foreground colours the first seven
 * columns of holding rows by their AC_TYPE value.
 */
#include "clientinfo/models/QueryGridModel.h"

#include "clientinfo/Colours.h"
#include "clientinfo/windows/WindowLook.h"

#include <vector>

namespace vantora::clientinfo {

namespace {

constexpr int kOtherWidth = 1500; // columns beyond the window's layout
constexpr int kColouredColumns = 7;

// The window's fixed layout: widths in twips, and the first right-aligned column (the
// amounts run from there to the end of the layout).
struct Layout {
    std::vector<int> widths;
    int firstRight;
};

const Layout& layoutOf(QueryWindow window)
{
    // Widths are in twips. The Position window gets the fourteen-column layout and every other
    // window the six-column one. From column 3 up to the end of the layout, columns are
    // right-aligned.
    static const Layout position{{700, 1000, 1100, 500, 400, 700, 800, 800, 1000, 800, 1000, 1000, 1000, 1000}, 3};
    static const Layout values{{1200, 1300, 500, 1000, 800, 1300}, 3};
    return window == QueryWindow::Position ? position : values;
}

std::vector<forms::TableModel::Column> columnsOf(const QueryResult& result, QueryWindow window)
{
    const Layout& layout = layoutOf(window);
    std::vector<forms::TableModel::Column> columns;
    for (int i = 0; i < result.headers.size(); ++i) {
        forms::TableModel::Column c;
        c.title = result.headers[i];
        // A column past the layout, such as the seventh of a value window, gets 1500 twips and the
        // default alignment.
        const bool laidOut = i < static_cast<int>(layout.widths.size());
        c.widthTwips = laidOut ? layout.widths[static_cast<std::size_t>(i)] : kOtherWidth;
        if (laidOut && i >= layout.firstRight)
            c.align = Qt::AlignRight | Qt::AlignVCenter;
        columns.push_back(c);
    }
    return columns;
}

} // namespace

QueryGridModel::QueryGridModel(QueryResult result, QueryWindow window, QObject* parent)
    : TableModel(columnsOf(result, window), parent), result_(std::move(result))
{
    // indexOf gives -1 when no header is AC_TYPE, and that turns colouring off.
    if (window == QueryWindow::Holding)
        accountTypeColumn_ = static_cast<int>(result_.headers.indexOf(QStringLiteral("AC_TYPE")));
}

int QueryGridModel::rows() const
{
    return static_cast<int>(result_.rows.size());
}

QString QueryGridModel::text(int row, int col) const
{
    const auto c = static_cast<std::size_t>(col);
    // Columns past the end of the format list use the default format.
    const CellFormat format = c < result_.formats.size() ? result_.formats[c] : CellFormat::Default;
    return clientinfo::cellText(result_.rows[static_cast<std::size_t>(row)][c], format);
}

std::optional<QColor> QueryGridModel::foreground(int row, int col) const
{
    // Only columns 0 to 6 are coloured, and only in the holding window.
    if (accountTypeColumn_ < 0 || col >= kColouredColumns)
        return std::nullopt;
    const QVariant& type = result_.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(accountTypeColumn_)];
    // A Null AC_TYPE keeps the view's default colour. The Beneficiary match is exact, including
    // case.
    if (!type.isValid())
        return std::nullopt;
    return colourOf(type.toString() == QLatin1String("Beneficiary") ? kBlue : kRed);
}

} // namespace vantora::clientinfo
