/*
 * Builds the main window's two captions from the branch name, the company name and the version,
 * with fixed runs of blanks between them.
 */
#include "app/core/MainCaption.h"

namespace vantora {

namespace {
const QLatin1String kCompany(kCompanyName);
}

QString mainWindowLoadCaption(const QString& branchName, const Version& v)
{
    return branchName + QString(35, QLatin1Char(' ')) + kCompany + QString(35, QLatin1Char(' ')) +
           QStringLiteral("[Version ") + v.text() + QLatin1Char(']');
}

QString segmentMenuMainCaption(const QString& branchNameText, const Version& v)
{
    // Unlike the load caption, this one puts 30 blanks before the version and uses the file
    // version text.
    return branchNameText + QString(35, QLatin1Char(' ')) + kCompany + QString(30, QLatin1Char(' ')) +
           QStringLiteral("VER NO. ") + v.fileVersionText();
}

} // namespace vantora
