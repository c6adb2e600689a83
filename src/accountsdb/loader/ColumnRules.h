#pragma once
#include "accountsdb/loader/TableDef.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantora::loader {

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// Leading and trailing blanks (spaces) removed; other characters are kept.
std::string_view trimBlanks(std::string_view text);

// A number as the input files write it: blanks around it, an optional sign, digits with
// an optional decimal point, an optional exponent. Blanks only, hex, inf or nan are not numbers.
std::optional<double> parseNumber(std::string_view text);

// A date of the input files, from the first 10 characters of the field: year first
// (2024-01-31, also with / or .) always; otherwise D/M/YYYY or M/D/YYYY (separators / - .,
// day and month of one or two digits) in the order dayFirst gives. A time fragment after a
// blank is dropped. Impossible days and months are refused.
std::optional<Ymd> parseDate(std::string_view field, bool dayFirst);
bool isValidYmd(const Ymd& d);
// YYYY-MM-DD into exactly 10 characters.
void formatIsoDate(const Ymd& d, char* out10);

// What a rule produced for one column, ready to be bound: UTF-8 text, a number or no value.
struct CellValue {
    bool isNull = false;
    bool isNumber = false;
    double number = 0;
    std::string_view text; // valid until the next convert() of the same converter
};

// Applies one column's rule and type to its field. One converter per column: it owns the
// scratch space its text may live in, so a whole row can be bound before it is written.
class ColumnConverter {
public:
    ColumnConverter(const ColumnDef& column, const Ymd& today, bool dayFirst);
    // False when the field cannot be stored; `reason` then says why ("... is not a number").
    bool convert(std::string_view field, CellValue& out, std::string& reason);

private:
    bool fromText(std::string_view text, CellValue& out, std::string& reason);
    bool fromDate(const Ymd& d, CellValue& out);
    bool fromDateField(std::string_view field, CellValue& out, std::string& reason);
    bool fromTime(std::string_view field, CellValue& out, std::string& reason);
    bool zero(CellValue& out, std::string& reason);

    ColumnDef column_;
    Ymd today_;
    bool dayFirst_;
    std::string utf8_;
    char date_[10] = {};
    std::string time_;
};

// A field as shown in a message: quoted, Windows-1252 turned into UTF-8, cut when very long.
std::string quoteForMessage(std::string_view field);

} // namespace vantora::loader
