#include "platform/Home.h"

#include "platform/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace vantora {

namespace {
QString g_root;
struct stat g_found {};
}

QString Home::init(const QStringList& args)
{
    // Read as main() checked it, so every way of writing --home gives the same folder.
    QString dir = readCommandLine(args).home;
    if (dir.isEmpty())
        dir = qEnvironmentVariable("VANTORA_HOME");
    if (dir.isEmpty()) {
        QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        if (xdg.isEmpty())
            xdg = QDir::homePath() + QLatin1String("/.local/share");
        dir = xdg + QLatin1String("/vantora");
    }
    prepare(dir);
    return g_root;
}

void Home::setRoot(const QString& dir)
{
    prepare(dir);
}

void Home::prepare(const QString& dir)
{
    const QByteArray native = QFile::encodeName(dir);
    // As found, before it is made the owner's alone: whether others could have written in it.
    g_found = {};
    const bool existed = ::stat(native.constData(), &g_found) == 0;
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!existed)
        ::stat(native.constData(), &g_found);
    g_root = QFileInfo(dir).absoluteFilePath();
    QDir().mkpath(g_root + QLatin1String("/DATA"));
    QDir().mkpath(g_root + QLatin1String("/drives/C"));
    // The record of the temporary files in flight (TemporaryFiles.h): the owner's alone.
    ::mkdir(QFile::encodeName(temporaries()).constData(), 0700);
}

QString Home::root()
{
    return g_root;
}

unsigned Home::foundOwner()
{
    return g_found.st_uid;
}

unsigned Home::foundMode()
{
    return g_found.st_mode;
}

QString Home::data()
{
    return g_root + QLatin1String("/DATA");
}

QString Home::temporaries()
{
    return g_root + QLatin1String("/.temporaries");
}

QString Home::file(const QString& name)
{
    return g_root + QLatin1Char('/') + name;
}

QString Home::dataFile(const QString& name)
{
    return data() + QLatin1Char('/') + name;
}

QString Home::fromWindowsPath(const QString& windowsPath)
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
        QString rest = p.mid(2);
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        QString base = g_root + QLatin1String("/drives/") + p[0].toUpper();
        return rest.isEmpty() ? base : base + QLatin1Char('/') + rest;
    }
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return p.isEmpty() ? g_root : g_root + QLatin1Char('/') + p;
}

QString Home::toWindowsPath(const QString& localPath)
{
    const QString drives = g_root + QLatin1String("/drives/");
    QString p = QFileInfo(localPath).absoluteFilePath();
    if (p.startsWith(drives) && p.size() > drives.size()) {
        QString rest = p.mid(drives.size() + 1);
        if (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return QString(p[drives.size()]) + QLatin1String(":\\") + rest;
    }
    return localPath;
}

bool Home::driveExists(QChar letter)
{
    return QFileInfo(g_root + QLatin1String("/drives/") + letter.toUpper()).isDir();
}

} // namespace vantora
