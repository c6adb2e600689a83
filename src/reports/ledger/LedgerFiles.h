#pragma once
#include <QString>

namespace vantora::reports {

// The ledger window's path and caption: one text file per segment in the home folder.

// The path the ledger window starts with before a segment has set its own.
inline constexpr char kInitialLedgerPath[] = "M:\\FOCOM\\LEDGER .TXT";
inline constexpr char kInitialLedgerCaption[] = "VANTORA STOCKS PVT LTD";

// <home>/CMLEDGER.TXT, <home>/FOCOMLEDGER.TXT, ...; empty for a code outside the six.
QString ledgerDefaultPath(const QString& segCode);
// "NSE - VANTORA STOCKS PVT LTD", "FOCOM - VANTORA COMMODITIES BROKERS PVT LTD", ...;
// empty for a code outside the six.
QString ledgerCaption(const QString& segCode);
// Whether the path (as typed) is the default ledger path of a segment other than segCode, or
// the initial path: a path the program put there, to be replaced by the segment's own.
bool isOtherSegmentsLedgerPath(const QString& path, const QString& segCode);

} // namespace vantora::reports
