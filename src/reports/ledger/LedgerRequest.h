#pragma once
#include "platform/Db.h"
#include "reports/ledger/OpeningBalance.h"

#include <QDate>
#include <QString>

namespace vantora::reports {

// One ledger request: an account of a segment over a period, written to a text file.
struct LedgerRequest {
    QString account; // as typed, used as it stands
    QString segCode;
    QDate from, to;
    QString path;    // the local path of the text file
};

struct LedgerResult {
    enum Outcome {
        Written,  // the statement is in the file
        NoRecord, // the account has no line in the segment: "NO RECORD FOUND"
        NoData,   // no line in the period (or no account row in the segment): "DATA NOT FOUND"
        Failed,   // the database or the file failed; message says why
    };
    Outcome outcome = Failed;
    QString message;
    OpeningBalance opening; // what OB holds, when the outcome is Written or NoData
};

// Fills OB with the account's opening balance and writes its ledger statement. On NoData the
// file is left empty; on Failed the previous file stays whole. Never throws.
LedgerResult runLedgerRequest(db::Database& db, const LedgerRequest& request);

} // namespace vantora::reports
