#pragma once
#include "clientinfo/QueryRequest.h"

#include <QString>

#include <array>

namespace vantora::clientinfo {

// The balance-with-margin summary's drill-down buttons: which query window each fills, from
// which table and rows of the client. The summary enables a button only when its rows exist.
struct DrillDown {
    const char* button;
    QueryWindow window;
    const char* table;
    const char* rows;     // the condition beside CLIENT = ?1
    const char* order;    // ORDER BY of the window's statement
    const char* caption;  // the window's caption; %1 is the client code; null keeps the caption
};
inline constexpr int kDrillDownCount = 9;
inline constexpr std::array<DrillDown, kDrillDownCount> kDrillDowns{{
    {"cmdPosition", QueryWindow::Position, "DN_MAIN_POSITION", "SEG = 'FO'", "INSTR, SYMBOL", "Position File - %1 - FO"},
    {"cmdFoBse", QueryWindow::Position, "DN_MAIN_POSITION", "SEG = 'FB'", "INSTR, SYMBOL", "Position File - %1 - FOBSE"},
    {"cmdFoComPosition", QueryWindow::Position, "DN_MAIN_POSITION", "SEG = 'FC'", "INSTR, SYMBOL",
     "Position File - %1 - NCDX"},
    {"cmdMcx", QueryWindow::Position, "DN_MAIN_POSITION", "SEG = 'MC'", "INSTR, SYMBOL", "Position File - %1 - MCX"},
    {"cmdBalFo", QueryWindow::StockValue, "DN_MAIN_TSECU", "CLIENTID = 'FONSE'", "SYMBOL", "Stock FONSE"},
    {"GlintButton7", QueryWindow::StockValue, "DN_MAIN_TSECU", "CLIENTID = 'FOBSE'", "SYMBOL", "Stock FOBSE"},
    {"GlintButton8", QueryWindow::StockValue, "DN_MAIN_TSECU", "(CLIENTID = 'NSE' OR CLIENTID = 'NSE_NEW')",
     "CLIENTID, SYMBOL", "Stock - NSE"},
    {"GlintButton9", QueryWindow::StockValue, "DN_MAIN_TSECU", "(CLIENTID = 'BSE' OR CLIENTID = 'BSE_NEW')",
     "CLIENTID, SYMBOL", "Stock - BSE"},
    {"GlintButton1", QueryWindow::SecurityValue, "DN_MAIN_SECURITY", "SEG = 'FO'", "SYMBOL", nullptr},
}};

// Whether the client has any row behind the drill-down: one row at most, the code bound as ?1.
QString drillDownExistsSql(const DrillDown& d);
// The query window's statement (and total) for the client.
QueryRequest drillDownRequest(const DrillDown& d, const QString& code);
// The caption the drill-down gives its window; empty when it keeps its own.
QString drillDownCaption(const DrillDown& d, const QString& code);

// The client's demat holdings for the holding window, and its caption.
QueryRequest holdingRequest(const QString& clientId);
QString holdingCaption(const QString& clientId);

} // namespace vantora::clientinfo
