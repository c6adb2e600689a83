/*
 * Runs one ledger request from the typed account to a written statement and turns each place it
 * stops into a LedgerResult outcome. It first rebuilds OB, then looks up the account's name and
 * reads one line ahead. Only then does it hand the head and the lines to writeLedgerStatement. Any
 * db::Error thrown along the way, including by the reader while the statement is being written, is
 * caught and becomes Failed.
 */
#include "reports/ledger/LedgerRequest.h"

#include "reports/ledger/LedgerLines.h"
#include "reports/ledger/LedgerStatement.h"
#include "reports/page/TextPage.h"

namespace vantora::reports {

namespace {

// Commits an empty page, so the previous file is replaced by an empty one. If create or commit
// fails, the outcome is Failed with the page's message, and OB is still returned.
LedgerResult noData(const QString& path, const OpeningBalance& ob)
{
    // The statement has nothing of the account: the file is left empty.
    TextPage empty(TextPage::Continue::Ledger);
    QString error;
    if (!empty.create(path, &error) || !empty.commit(&error))
        return {LedgerResult::Failed, error, ob};
    return {LedgerResult::NoData, QStringLiteral("DATA NOT FOUND"), ob};
}

} // namespace

LedgerResult runLedgerRequest(db::Database& db, const LedgerRequest& request)
{
    try {
        const std::optional<OpeningBalance> ob =
            fillOpeningBalance(db, request.account, request.segCode, request.from, request.to);
        // Without an OB row the account has no line in the segment, so the returned opening stays
        // default.
        if (!ob)
            return {LedgerResult::NoRecord, QStringLiteral("NO RECORD FOUND"), {}};
        // The name and the lines are looked up by ob->account, the spelling TRANFAS gives, not the
        // typed one.
        const std::optional<QString> name = accountName(db, ob->account, request.segCode);
        if (!name)
            return noData(request.path, *ob);
        LedgerLineReader reader(db, ob->account, request.segCode, ob->from, ob->to);
        LedgerLineBytes first;
        // Reading the first line here decides NoData before the statement writer creates the file.
        if (!reader.next(&first))
            return noData(request.path, *ob);
        const LedgerHead head{request.segCode, ob->account, *name, ob->opening(), ob->from, ob->to};
        bool firstTaken = false;
        // The first line stays valid until the reader steps again: it is handed on first.
        auto next = [&](LedgerLineBytes* line) {
            // The line read ahead is handed out once, and later calls go to the reader.
            if (!firstTaken) {
                firstTaken = true;
                *line = first;
                return true;
            }
            return reader.next(line);
        };
        QString error;
        if (!writeLedgerStatement(request.path, head, next, &error))
            return {LedgerResult::Failed, error, *ob};
        return {LedgerResult::Written, {}, *ob};
    } catch (const db::Error& e) {
        // No opening is returned here, because the OB work may not have finished.
        return {LedgerResult::Failed, e.text(), {}};
    }
}

} // namespace vantora::reports
