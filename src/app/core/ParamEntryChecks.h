#pragma once
#include "platform/Message.h"
#include "branch/ParamFile.h"

#include <QString>

#include <optional>

namespace vantora {

// The fields of the parameter window, in tab order.
enum class ParamField { UserName, Password, Server, BranchCode, FtpFolder, BranchName, SaveButton };

// Most characters each field takes. No field takes more than the readers of Param.txt keep,
// so what SAVE writes is what every reader reads back.
namespace ParamFieldLimit {
inline constexpr int kUserName = 10;
inline constexpr int kPassword = 10;
inline constexpr int kServer = 39;
inline constexpr int kBranchCode = 3;
inline constexpr int kFtpFolder = 19;
inline constexpr int kBranchName = 20;
static_assert(kUserName <= ParamFile::kUserMax && kPassword <= ParamFile::kPasswordMax &&
              kServer <= ParamFile::kServerMax && kBranchCode <= ParamFile::kBranchMax &&
              kFtpFolder <= ParamFile::kFolderMax && kBranchName <= ParamFile::kBranchNameMax);
} // namespace ParamFieldLimit

// The values cut to the field limits.
BranchParams clipToFieldLimits(const BranchParams& fields);

// What a field check asks of the window.
struct FieldOutcome {
    std::optional<Message> message; // box to show first
    bool clearField = false;        // empty the checked field
    bool accepted = true;           // false: the focus stays (leaving refused, the key swallowed)
    std::optional<ParamField> focus; // where the focus goes; none: where the key or click takes it

    friend bool operator==(const FieldOutcome&, const FieldOutcome&) = default;
};

// Enter in a field. For the branch code, Tab runs the same check.
FieldOutcome paramFieldOnEnter(ParamField field, const QString& text);
// Leaving a field (Tab, click, access key). Runs before the focus moves.
FieldOutcome paramFieldOnLeaving(ParamField field, const QString& text);
// The branch name turns to upper case when it loses the focus.
QString branchNameOnLeaving(const QString& text);

} // namespace vantora
