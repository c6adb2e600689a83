#pragma once
#include "platform/Db.h"

#include <QDate>
#include <QString>

namespace vantora::balances {

// The segment the statement is headed for: it names the company line and leads the balance
// columns; the other two follow in the order NSE, BSE, FO.
enum class CombinedSegment { Nse, Bse, Fo };

// What the combined debit-balance statement window asks for.
struct CombinedStatementRequest {
    QDate asOn;
    QString branchFrom; // printed after "BRANCH:"
    QString path;       // the local file, trimmed
    CombinedSegment segment = CombinedSegment::Nse;
};

// Writes every account in debit in NSE, BSE or NSE F&O once, in account order, with its three
// balances, phone and last transaction dates, then the three segments' exact totals, as a paged
// 79-column text file, whole or not at all. The balances, dates and totals stand in the order
// of the heading's captions. False, with the reason, when the query or the file fails; the old
// file then stays.
bool writeCombinedStatement(db::Database& db, const CombinedStatementRequest& request, QString* error);

} // namespace vantora::balances
