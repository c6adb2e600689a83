#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace vantora::clientinfo {

// The four query windows: open positions, securities as margin, stock, demat holdings.
enum class QueryWindow { Position, SecurityValue, StockValue, Holding };

// How a column's values are shown in the grid.
enum class CellFormat {
    Default,      // the value's default text
    Fixed2,       // two decimals, as "0.00"
    DayFirstDate, // a stored date as DD/MM/YYYY
};

// What a caller hands a query window: a fixed statement of its own with the values bound to
// ?1, ?2 ..., never text built from what a user typed.
struct QueryRequest {
    QString statement;
    QStringList values;
    std::vector<CellFormat> formats; // by column; columns beyond it show their default text
    QString sumStatement;            // value windows: one SELECT of the total, same values
};

} // namespace vantora::clientinfo
