/*
 * Points the program's home and settings at a fresh temporary folder for one test, and builds
 * Param.txt bytes. The constructor sets both environment variables and Home's root before anything
 * reads them. root(), data() and path() then ask Home, so they follow whatever root Home holds.
 */
#include "TempHome.h"

#include "platform/Home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantora::test {

TempHome::TempHome()
{
    const QString home = dir_.path() + QStringLiteral("/home");
    const QString config = dir_.path() + QStringLiteral("/config");
    // Only the config folder is created here. The home folder appears when write() makes the
    // parents of a file.
    QDir().mkpath(config);
    qputenv("VANTORA_HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    Home::setRoot(home);
}

TempHome::~TempHome() = default;

QString TempHome::root() const
{
    return Home::root();
}

QString TempHome::data() const
{
    return Home::data();
}

QString TempHome::path(const QString& relative) const
{
    // The relative path is joined with '/' as given and is not checked.
    return Home::root() + QLatin1Char('/') + relative;
}

void TempHome::write(const QString& relative, const QByteArray& bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    // A file that cannot be opened is skipped without any report.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray paramFileBytes(const QString& user, const QString& password, const QString& server,
                          const QString& branch, const QString& folder, const QString& branchName)
{
    QByteArray b;
    b += "USERNAME " + user.toLatin1() + "\r\n";
    // PASSWORD is followed by two spaces; every other label has one. toLatin1 turns characters
    // outside Latin-1 into '?'.
    b += "PASSWORD  " + password.toLatin1() + "\r\n";
    b += "IP ADDRESS " + server.toLatin1() + "\r\n";
    b += "BRAN_CODE " + branch.toLatin1() + "\r\n";
    b += "FTP FOLDER " + folder.toLatin1() + "\r\n";
    b += "BRANCH NAME " + branchName.toLatin1() + "\r\n";
    return b;
}

} // namespace vantora::test
