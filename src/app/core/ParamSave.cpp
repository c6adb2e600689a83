/*
 * Carries out SAVE: checks the typed values, writes Param.txt from them cut to the reader limits,
 * then reloads the shared state from what the written lines parse back to and stamps QM.txt with
 * the state's version. Each refusal or write failure returns before the state is touched.
 */
#include "app/core/ParamSave.h"

#include "branch/BranchCode.h"
#include "app/core/VersionStamp.h"

namespace vantora {

SaveOutcome saveParameters(const BranchParams& typed, ParamState& state)
{
    SaveOutcome out;
    // Returns with no box, no focus and saved false.
    if (typed.user.isEmpty() || typed.password.isEmpty() || typed.branch.isEmpty())
        return out;
    if (!isValidBranchCode(typed.branch)) {
        out.messages.push_back(Message{QStringLiteral("Invalid Branch Code"), vbCritical, QStringLiteral("Invalid")});
        out.focus = paramFieldControl(ParamField::BranchCode);
        return out;
    }

    if (const auto c = unwritableCharacter(typed)) {
        // Written as "?", the file would no longer hold what the program goes on using.
        out.say(Message{QStringLiteral("The character \"%1\" cannot be saved in the parameters.").arg(*c), vbCritical,
                        QStringLiteral("Invalid")});
        return out;
    }
    // Clipping comes after the character check, so a bad character past a reader limit still
    // refuses the save.
    const BranchParams fields = clipToReaderWindows(typed);
    // Read before writing, since afterwards the file exists and the first-save greeting could not
    // be told from "Parameter Saved".
    const bool existed = ParamFile::exists();
    QString error;
    if (!ParamFile::write(fields, &error)) {
        out.messages.push_back(Message{QStringLiteral("The parameters could not be saved.\n%1").arg(error),
                                       vbCritical, QStringLiteral("Error")});
        return out;
    }
    out.saved = true;
    if (existed)
        out.messages.push_back(Message{QStringLiteral("Parameter Saved"), vbOKOnly, QStringLiteral("VANTORA")});
    else
        out.messages.push_back(Message{QStringLiteral("WISH YOU A HAPPY AND PROSPEROUS TRADING WITH VANTORA"),
                                       vbInformation, QStringLiteral("VANTORA")});

    // The login compares against these at once, so they must be what the file now gives.
    state.takeParams(ParamFile::parse(ParamFile::lines(fields)));

    // A failed stamp only adds a box: saved stays true and the parameters stay written.
    if (!writeVersionStamp(state.version(), &error))
        out.messages.push_back(Message{QStringLiteral("The version stamp could not be written.\n%1").arg(error),
                                       vbCritical, QStringLiteral("Error")});
    return out;
}

} // namespace vantora
