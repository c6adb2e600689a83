/*
 * Opens the branch database for the segment menu from Param.txt: readSegmentMenuParams pulls the
 * branch code and name out of two lines, and loadSegmentMenu checks the code, opens the database
 * and only then swaps it into the working state.
 */
#include "app/core/SegmentMenuLoad.h"

#include "branch/BranchCode.h"
#include "branch/BranchDatabase.h"
#include "app/core/MainCaption.h"
#include "branch/ParamFile.h"

namespace vantora {

std::optional<SegmentMenuParams> readSegmentMenuParams(QString* error)
{
    const auto lines = ParamFile::readLines(6, error);
    if (!lines)
        return std::nullopt;
    const QString& line4 = lines->at(3);
    const qsizetype blank = line4.indexOf(QLatin1Char(' '));
    SegmentMenuParams p;
    // E.g. a line "Branch 012" gives "012"; a line with no blank is taken whole.
    p.branchCodeText = blank < 0 ? line4 : line4.mid(blank + 1);
    // mid(12) drops the first 12 characters, so a line of 12 or fewer gives an empty name.
    p.branchNameText = lines->at(5).mid(12);
    return p;
}

SegmentMenuLoadOutcome loadSegmentMenu(WorkingState& state, const Version& running)
{
    SegmentMenuLoadOutcome out;
    // Each failure returns with opened false and the working state not yet changed.
    auto fail = [&](const QString& text) {
        out.message = Message{text, vbCritical, QStringLiteral("Error")};
        return out;
    };
    QString error;
    const auto params = readSegmentMenuParams(&error);
    if (!params)
        return fail(error);
    if (!isValidBranchCode(params->branchCodeText))
        return fail(ParamFile::badBranchCodeMessage(params->branchCodeText) +
                    QStringLiteral("\nCorrect the branch parameters first."));
    auto db = openBranchDatabase(params->branchCodeText, &error);
    if (!db)
        return fail(error);

    state.replaceBranchConn(std::move(*db));
    // toInt of the already checked text; e.g. "012" becomes 12, losing the leading zero.
    state.BranchCode = params->branchCodeText.toInt();
    out.opened = true;
    out.mainCaption = segmentMenuMainCaption(params->branchNameText, running);
    return out;
}

} // namespace vantora
