#pragma once
#include <string>
#include <vector>

namespace vantora::loader {

// How a column is stored: Text is TEXT COLLATE NOCASE with a width the loader enforces,
// Double is REAL, Date is ISO text YYYY-MM-DD, Long and Integer are whole numbers of 32 and
// 16 bits (a field with a fraction is rounded to even, one out of range is refused).
enum class ColumnType { Text, Double, Date, Long, Integer };

// How a field of an input line becomes the value handed to its column.
//   T   empty -> " ", otherwise the field as read
//   TT  empty -> " ", otherwise the field without leading and trailing blanks (blanks only -> " ")
//   N   empty -> 0, otherwise the field, converted to the column's type
//   Z   empty -> "0", otherwise the field, converted to the column's type
//   DI, DU  empty -> today, otherwise the first 10 characters read as a date
//   BT  empty or blanks only -> " ", otherwise the field as read, blanks kept
//   BN  empty or blanks only -> 0, otherwise the field, converted to the column's type
//   BD  empty or blanks only -> today, otherwise the first 10 characters read as a date
//   HMS a time written as the number hhmmss, stored as the text hh:mm:ss (93015 -> 09:30:15);
//       empty or blanks only -> no value
// None marks a column that no load fills.
enum class Rule { None, T, TT, N, Z, DI, DU, BT, BN, BD, HMS };

inline constexpr int kDefaultTextWidth = 255;

struct ColumnDef {
    std::string name;
    ColumnType type = ColumnType::Text;
    int width = kDefaultTextWidth; // characters, Text columns only
    Rule rule = Rule::None;
    // The field of the line that feeds the column (0-based); -1: the column's place among the
    // loaded columns. A table that numbers its fields numbers every loaded column.
    int field = -1;
};

// Replace: emptied, then filled with the file's lines.
// AppendNew: keeps its rows; a line adds a row only where the table does not already hold
// as many identical rows as the file has lines of it (loading the same file twice adds nothing).
enum class LoadMode { None, Replace, AppendNew };

// What a value that its column cannot take does to the load.
//   Stop        the build fails with the file, line, field and reason;
//   LeaveEmpty  the column keeps no value in that row, the load goes on and the build counts
//               it (a line with fewer fields than the table leaves the missing ones empty).
enum class BadValue { Stop, LeaveEmpty };

struct IndexDef {
    std::string name;
    std::vector<std::string> columns;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns; // in creation order; field i feeds the i-th loaded column
                                    // unless the columns name their fields
    std::string file;                // input file in the data folder; empty when not loaded
    LoadMode mode = LoadMode::None;
    std::vector<IndexDef> indexes;  // created after the load
    std::vector<std::vector<std::string>> seedRows; // inserted only when the build creates the table
    // A field with no character at all reads as no value (NULL), whatever the column's rule.
    bool emptyFieldIsNull = false;
    // A field may be enclosed in double quotes: its commas are text, "" inside stands for one
    // double quote, and "" alone is the empty text, which is a value even where an empty field
    // is not. Otherwise a line is split at every comma.
    bool quotedFields = false;
    BadValue badValue = BadValue::Stop;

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
inline ColumnDef longColumn(std::string name, Rule rule = Rule::N)
{
    return {std::move(name), ColumnType::Long, 0, rule};
}
inline ColumnDef integerColumn(std::string name, Rule rule = Rule::N)
{
    return {std::move(name), ColumnType::Integer, 0, rule};
}

} // namespace vantora::loader
