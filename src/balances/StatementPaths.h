#pragma once
#include <QString>

namespace vantora::balances {

// The side of the single-segment balance statements.
enum class StatementSide { Debit, Credit };

// The statement's default path for the segment, as the user sees it: "C:\CMDBS.TXT",
// "C:\MCXCBS.TXT". Every segment has its own pair of files; a code outside the six gets the
// NSE names.
QString defaultStatementPath(StatementSide side, const QString& segCode);

// The combined debit-balance statement's default path.
inline constexpr char kCombinedStatementPath[] = "C:\\ADBS.TXT";

} // namespace vantora::balances
