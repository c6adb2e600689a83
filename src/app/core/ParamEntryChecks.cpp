/*
 * Decides, without touching any widget, what the parameter window does when Enter is pressed in a
 * field or a field is left. Each check returns an Outcome holding the boxes to show, the control
 * to empty and the control to take the focus, all named through paramFieldControl. Enter on a good
 * value moves the focus on (user to password to server, branch code to FTP folder to branch name
 * to SAVE), while leaving a good field returns an empty Outcome so the focus goes where the user
 * sent it. The file also cuts values to the reader limits and finds the first character the file's
 * code page cannot hold.
 */
#include "app/core/ParamEntryChecks.h"

#include "branch/BranchCode.h"
#include "platform/TextCodec.h"

namespace vantora {

namespace {
const QString kInvalid = QStringLiteral("Invalid");

Message invalidUser(const char* title)
{
    return Message{QStringLiteral("Invalid User Name"), vbCritical, QLatin1String(title)};
}
Message invalidPassword()
{
    return Message{QStringLiteral("Invalid Password"), vbCritical, QStringLiteral("Blank Password!!!")};
}
Message threeDigitHint()
{
    return Message{QStringLiteral("Enter three digit branch code e.g [012]"), vbInformation, kInvalid};
}
Message invalidBranchCode()
{
    return Message{QStringLiteral("Invalid Branch Code"), vbCritical, kInvalid};
}
Message blankFolder()
{
    return Message{QStringLiteral("Value cannot be blank"), vbInformation, QStringLiteral("Blank FTP")};
}

// Accepts the key and names the next control for the focus; nothing is shown or emptied.
Outcome moveTo(ParamField f)
{
    return Outcome{{}, {}, paramFieldControl(f), true};
}
// The box, the field emptied when asked, and the focus kept in the field.
Outcome refuse(const Message& m, bool clear, ParamField field)
{
    return Outcome{{m}, clear ? paramFieldControl(field) : QString(), paramFieldControl(field), false};
}

// Only exactly three digits make a branch code; one or two characters get the hint.
bool isShortBranchCode(const QString& text)
{
    // Empty text is not short, so an empty code, like one of four or more characters, goes on to
    // isValidBranchCode.
    return text.size() == 1 || text.size() == 2;
}
} // namespace

QString paramFieldControl(ParamField field)
{
    // Every ParamField case returns here, so the empty string after the switch is reached only for
    // a value outside the enum.
    switch (field) {
    case ParamField::UserName: return QStringLiteral("txtUserName");
    case ParamField::Password: return QStringLiteral("txtPassword");
    case ParamField::Server: return QStringLiteral("cboIP");
    case ParamField::BranchCode: return QStringLiteral("txtBranchCode");
    case ParamField::FtpFolder: return QStringLiteral("txtFTPFolder");
    case ParamField::BranchName: return QStringLiteral("txtBranchName");
    case ParamField::SaveButton: return QStringLiteral("cmdSave");
    }
    return {};
}

BranchParams clipToReaderWindows(const BranchParams& f)
{
    using namespace ParamFile;
    // QString::left keeps a shorter value whole and cuts a longer one; e.g. with a maximum of 10,
    // a 12-character user name keeps its first 10 characters.
    return BranchParams{f.user.left(kUserMax),        f.password.left(kPasswordMax),
                        f.server.left(kServerMax),    f.branch.left(kBranchMax),
                        f.ftpFolder.left(kFolderMax), f.branchName.left(kBranchNameMax)};
}

std::optional<QChar> unwritableCharacter(const BranchParams& f)
{
    // Values are scanned user, password, server, branch, FTP folder, branch name, so a bad
    // character in the user name is reported before one in the branch name.
    for (const QString* v : {&f.user, &f.password, &f.server, &f.branch, &f.ftpFolder, &f.branchName}) {
        for (const QChar c : *v) {
            if (!cp1252CanHold(c))
                return c;
        }
    }
    return std::nullopt;
}

Outcome paramFieldOnEnter(ParamField field, const QString& text)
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
        // On Enter a short code stays in the field (clear false) so digits can be added; leaving
        // the field with it empties it instead.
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
        // The branch name is not checked: Enter always moves on to SAVE.
        return moveTo(ParamField::SaveButton);
    case ParamField::Server:
    case ParamField::SaveButton:
        break;
    }
    // Reached only for Server and SaveButton, which get a default-constructed Outcome.
    return Outcome{};
}

// Unlike Enter, a good value gives a default Outcome rather than naming the next control, and a
// blank user name is titled "Blank User Name!!!" rather than "Blank User!!!".
Outcome paramFieldOnLeaving(ParamField field, const QString& text)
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
        // A one- or two-character code is emptied here while Enter keeps it; a wrong code of any
        // other length is kept on both paths.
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
    return Outcome{};
}

QString branchNameOnLeaving(const QString& text)
{
    // Only the upper-cased text is returned for the caller to put back; no field limit is applied
    // again here.
    return text.toUpper();
}

} // namespace vantora
