/*
 * Decides what the client screen's holding keys show. A participant other than the house one gets
 * an information message at once, an account without holding rows gets a message titled with the
 * last holding load time, and only the rest get the holding window's request and caption.
 */
#include "clientinfo/HoldingLookup.h"

#include "clientinfo/DrillDowns.h"
#include "platform/DateText.h"

namespace vantora::clientinfo {

namespace {

// "Holding As On " and the date of the last holding load; nothing after it without one.
QString holdingAsOnTitle(db::Database& db)
{
    QString title = QStringLiteral("Holding As On ");
    // Only the first row counts; a Null or missing date leaves the title ending in "On ".
    auto st = db.prepare("SELECT DATEFROM FROM LASTHOLDINGTIME ORDER BY rowid LIMIT 1");
    if (st.step() && !st.isNull(0))
        title += dayMonthYearTimeOfIso(st.getText(0));
    return title;
}

} // namespace

HoldingLookup lookupHolding(db::Database& db, const QString& clientId, const QString& dpId)
{
    HoldingLookup r;
    // An exact comparison, so any difference in letter case or blanks counts as another
    // participant.
    if (dpId != QLatin1String(kHouseDpId)) {
        r.message = Message{QStringLiteral("Holding Available For Only ") + QLatin1String(kHouseDpId), vbInformation,
                            QStringLiteral("Holding Not Available")};
        return r;
    }
    // One row is enough; the request itself is built only after this check passes.
    auto st = db.prepare("SELECT 1 FROM PR_HOLDPWA WHERE CLIENTID = ?1 LIMIT 1");
    st.bind(1, clientId);
    if (!st.step()) {
        r.message = Message{QStringLiteral("Holding Not Available In this Account"), vbInformation, holdingAsOnTitle(db)};
        return r;
    }
    r.request = holdingRequest(clientId);
    r.caption = holdingCaption(clientId);
    return r;
}

} // namespace vantora::clientinfo
