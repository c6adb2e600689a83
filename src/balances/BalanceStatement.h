#pragma once
#include "balances/StatementPaths.h"
#include "platform/Db.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace vantora::balances {

// What the debit or credit balance statement window asks for.
struct BalanceStatementRequest {
    StatementSide side = StatementSide::Debit;
    QString segCode;
    std::int32_t branchCode = 0;
    QDate asOn;
    QString path; // the local file, trimmed
};

// Writes the statement of the accounts of the branch and segment below zero (debit) or above
// zero (credit), in account order, as a paged 79-column text file, whole or not at all.
// False, with the reason, when the query or the file fails; the old file then stays.
bool writeBalanceStatement(db::Database& db, const BalanceStatementRequest& request, QString* error);

// The window's caption: "DEBIT BALANCE STATEMENT" or "CREDIT BALANCE STATEMENT".
QString balanceStatementCaption(StatementSide side);

} // namespace vantora::balances
