/*
 * Gathers the client screen's data: the balance of each kInfoSegments entry, the client master row
 * and, only when that row exists, the brokerage panels.
 */
#include "clientinfo/ClientInfoLoad.h"

namespace vantora::clientinfo {

ClientInfo loadClientInfo(db::Database& db, int32_t branchCode, const QString& entered, const QString& acnoName,
                          QString& segCode)
{
    ClientInfo info;
    info.acno = entered.toUpper();
    info.name = acnoName.toUpper();
    for (std::size_t i = 0; i < kInfoSegments.size(); ++i) {
        const InfoSegment& s = kInfoSegments[i];
        // segCode is the caller's variable, so it is left holding the last segment's code.
        segCode = QLatin1String(s.code);
        info.segments[i] = readSegmentBalance(db, branchCode, entered, segCode);
        const std::optional<SegmentBalance>& b = info.segments[i];
        if (!b)
            continue;
        if (s.hasPhone)
            info.phone = b->phone;
        // A later segment overwrites an earlier one here, so the picker takes the last dated
        // segment's stored date; phone likewise comes from the last found segment with hasPhone.
        if (!b->asOn.isEmpty())
            info.pickerDate = b->asOnStored;
    }
    info.master = readClientMaster(db, branchCode, entered);
    if (!info.master) {
        info.message = Message{QStringLiteral("CLIENT DOES NOT EXIST IN CLIENT MASTER"), vbOKOnly,
                               QStringLiteral("CLIENT VERIFICATION")};
    } else {
        info.brokerage = loadBrokerage(db, branchCode, entered);
    }
    // Opens on tab 1 when ACMFAS gave no name, and on tab 0 otherwise.
    info.firstTab = acnoName.isEmpty() ? 1 : 0;
    return info;
}

} // namespace vantora::clientinfo
