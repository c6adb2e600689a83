#include "app/core/ParamEntryChecks.h"

#include "branch/BranchCode.h"

namespace vantora {

namespace {
const QString kInvalid = QStringLiteral("Invalid");

Message invalidUser(const char* title)
{
    return Message{QStringLiteral("Invalid User Name"), kMsgCritical, QLatin1String(title)};
}
Message invalidPassword()
{
    return Message{QStringLiteral("Invalid Password"), kMsgCritical, QStringLiteral("Blank Password!!!")};
}
Message threeDigitHint()
{
    return Message{QStringLiteral("Enter three digit branch code e.g [012]"), kMsgInformation, kInvalid};
}
Message invalidBranchCode()
{
    return Message{QStringLiteral("Invalid Branch Code"), kMsgCritical, kInvalid};
}
Message blankFolder()
{
    return Message{QStringLiteral("Value cannot be blank"), kMsgInformation, QStringLiteral("Blank FTP")};
}

FieldOutcome moveTo(ParamField f)
{
    return FieldOutcome{std::nullopt, false, true, f};
}
FieldOutcome refuse(const Message& m, bool clear, std::optional<ParamField> focus)
{
    return FieldOutcome{m, clear, false, focus};
}

// Only exactly three digits make a branch code; one or two characters get the hint.
bool isShortBranchCode(const QString& text)
{
    return text.size() == 1 || text.size() == 2;
}
} // namespace

BranchParams clipToFieldLimits(const BranchParams& f)
{
    using namespace ParamFieldLimit;
    return BranchParams{f.user.left(kUserName),       f.password.left(kPassword),
                        f.server.left(kServer),       f.branch.left(kBranchCode),
                        f.ftpFolder.left(kFtpFolder), f.branchName.left(kBranchName)};
}

FieldOutcome paramFieldOnEnter(ParamField field, const QString& text)
{
    switch (field) {
    case ParamField::UserName:
        if (text.isEmpty())
            return refuse(invalidUser("Blank User!!!"), true, ParamField::UserName);
        return moveTo(ParamField::Password);
    case ParamField::Password:
        if (text.isEmpty())
            return refuse(invalidPassword(), true, ParamField::Password);
        return moveTo(ParamField::Server);
    case ParamField::BranchCode:
        if (isShortBranchCode(text))
            return refuse(threeDigitHint(), false, ParamField::BranchCode);
        if (!isValidBranchCode(text))
            return refuse(invalidBranchCode(), false, ParamField::BranchCode);
        return moveTo(ParamField::FtpFolder);
    case ParamField::FtpFolder:
        if (text.isEmpty())
            return refuse(blankFolder(), false, ParamField::FtpFolder);
        return moveTo(ParamField::BranchName);
    case ParamField::BranchName:
        return moveTo(ParamField::SaveButton);
    case ParamField::Server:
    case ParamField::SaveButton:
        break;
    }
    return FieldOutcome{};
}

FieldOutcome paramFieldOnLeaving(ParamField field, const QString& text)
{
    switch (field) {
    case ParamField::UserName:
        if (text.isEmpty())
            return refuse(invalidUser("Blank User Name!!!"), true, ParamField::UserName);
        break;
    case ParamField::Password:
        if (text.isEmpty())
            return refuse(invalidPassword(), true, ParamField::Password);
        break;
    case ParamField::BranchCode:
        if (isShortBranchCode(text))
            return refuse(threeDigitHint(), true, ParamField::BranchCode);
        if (!isValidBranchCode(text))
            return refuse(invalidBranchCode(), false, ParamField::BranchCode);
        break;
    case ParamField::FtpFolder:
        if (text.isEmpty())
            return refuse(blankFolder(), false, ParamField::FtpFolder);
        break;
    case ParamField::Server:
    case ParamField::BranchName:
    case ParamField::SaveButton:
        break;
    }
    return FieldOutcome{};
}

QString branchNameOnLeaving(const QString& text)
{
    return text.toUpper();
}

} // namespace vantora
