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

// The values cut to what the readers of Param.txt keep of each line. The fields' limits stop
// typing only, so a longer value read from the file is written back as it was read.
BranchParams clipToReaderWindows(const BranchParams& fields);

// The first character of the values that Windows-1252 cannot hold (Param.txt is written in
// it); none: all can be written.
std::optional<QChar> unwritableCharacter(const BranchParams& fields);

// The window's control for a field ("txtUserName", ...).
QString paramFieldControl(ParamField field);

// Enter in a field. For the branch code, Tab runs the same check. A refusal (accepted false)
// keeps the focus in the field and swallows the key.
Outcome paramFieldOnEnter(ParamField field, const QString& text);
// Leaving a field (Tab, click, access key). Runs before the focus moves.
Outcome paramFieldOnLeaving(ParamField field, const QString& text);
// The branch name turns to upper case when it loses the focus.
QString branchNameOnLeaving(const QString& text);

} // namespace vantora
