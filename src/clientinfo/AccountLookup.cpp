/*
 * Looks a typed account number up first in ACMFAS, then in CLIENT, binding it as a parameter.
 */
#include "clientinfo/AccountLookup.h"

namespace vantora::clientinfo {

AccountLookup lookupAccount(db::Database& db, int32_t branchCode, const QString& entered)
{
    AccountLookup r;
    r.enteredAcno = entered;
    auto fas = db.prepare("SELECT NAM, ACNO FROM ACMFAS WHERE BRAN_CODE = ?1 AND ACNO = ?2 ORDER BY rowid LIMIT 1");
    fas.bind(1, branchCode).bind(2, entered);
    if (fas.step()) {
        r.acnoName = fas.getText(0);
        r.foundAcno = fas.getText(1);
        r.found = true;
        return r;
    }
    // The new-client message is set whenever ACMFAS has no row, even when CLIENT then finds the
    // account, so found can be true alongside the message.
    r.message = Message{QStringLiteral("NEW CLIENT - NO ENTRIES IN FAS "), vbInformation,
                        QStringLiteral("CLIENT VERIFICATION")};
    auto client = db.prepare("SELECT 1 FROM CLIENT WHERE BRAN_CODE = ?1 AND CLIENT = ?2 LIMIT 1");
    client.bind(1, branchCode).bind(2, entered);
    r.found = client.step();
    return r;
}

} // namespace vantora::clientinfo
