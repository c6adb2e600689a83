#pragma once
#include <QString>

#include <array>

namespace vantora {

// The one table of segment codes and the words the windows show for them.
struct SegmentInfo {
    const char* code;       // SegCode and the SEGCODE column
    const char* button;     // the segment menu's button
    const char* caption;    // its caption, with the access key
    const char* menuWord;   // word in the balance-report menu's caption
    const char* ledgerWord; // word in the ledger window's caption (and its file name)
    const char* shortWord;  // word in the balance lists' and the report viewer's captions
};

inline constexpr std::array<SegmentInfo, 6> kSegments{{
    {"CM", "CMDNSE", "&NSE", "NSE", "NSE", "NSE"},
    {"BM", "CMDBSE", "&BSE", "BSE", "BSE", "BSE"},
    {"FO", "CMDFO", "NSE &FO", "NSEFO", "NSEFO", "FO"},
    {"BF", "CMDBFO", "BS&E FO", "BSEFO", "BSEFO", ""},
    {"FOC", "CMDNCDEX", "N&CDEX", "NCDEX", "FOCOM", ""},
    {"MCX", "cmdMcx", "&MCX", "MCX", "MCX", ""},
}};

// The entry of a code, compared exactly (case-sensitive); null for any other text.
const SegmentInfo* findSegment(const QString& code);
// The words for a code; empty for a code outside the table.
QString balanceMenuWord(const QString& code);
QString ledgerWord(const QString& code);
// "NSE", "BSE" or "FO" for CM, BM and FO; empty for the other segments.
QString shortSegmentWord(const QString& code);
// The balance-report menu's caption: "<word> - VANTORA " (with the trailing blank).
QString balanceMenuCaption(const QString& code);

} // namespace vantora
