#pragma once
#include <string>
#include <vector>

namespace vantora::loader {

// How a column is stored: Text is TEXT COLLATE NOCASE with a width the loader enforces,
// Double is REAL, Date is ISO text YYYY-MM-DD.
enum class ColumnType { Text, Double, Date };

// How a field of an input line becomes the value handed to its column.
//   T   empty -> " ", otherwise the field as read
//   TT  empty -> " ", otherwise the field without leading and trailing blanks (blanks only -> " ")
//   N   empty -> 0, otherwise the field, converted to the column's type
//   Z   empty -> "0", otherwise the field, converted to the column's type
//   DI, DU  empty -> today, otherwise the first 10 characters read as a date
// None marks a column that no load fills.
enum class Rule { None, T, TT, N, Z, DI, DU };

inline constexpr int kDefaultTextWidth = 255;

struct ColumnDef {
    std::string name;
    ColumnType type = ColumnType::Text;
    int width = kDefaultTextWidth; // characters, Text columns only
    Rule rule = Rule::None;
};

// Replace: emptied, then filled with the file's lines.
// AppendNew: keeps its rows; a line adds a row only where the table does not already hold
// as many identical rows as the file has lines of it (loading the same file twice adds nothing).
enum class LoadMode { None, Replace, AppendNew };

struct IndexDef {
    std::string name;
    std::vector<std::string> columns;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns; // in creation order; field i feeds the i-th column
    std::string file;                // input file in the data folder; empty when not loaded
    LoadMode mode = LoadMode::None;
    std::vector<IndexDef> indexes;  // created after the load
    std::vector<std::vector<std::string>> seedRows; // inserted only when the build creates the table

    bool loaded() const { return mode != LoadMode::None && !file.empty(); }
};

// Shorthands for writing the table lists.
inline ColumnDef textColumn(std::string name, Rule rule = Rule::T, int width = kDefaultTextWidth)
{
    return {std::move(name), ColumnType::Text, width, rule};
}
inline ColumnDef doubleColumn(std::string name, Rule rule = Rule::N)
{
    return {std::move(name), ColumnType::Double, 0, rule};
}
inline ColumnDef dateColumn(std::string name, Rule rule = Rule::DU)
{
    return {std::move(name), ColumnType::Date, 0, rule};
}

} // namespace vantora::loader
