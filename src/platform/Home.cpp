#include "platform/Home.h"

#include "platform/CommandLine.h"
#include "platform/FileKind.h"
#include "platform/FileStatus.h"
#include "platform/VisibleText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>

namespace vantora {

namespace {
QString g_root;
struct stat g_found {};

// Why the folder `part` of the path `dir` is not there and cannot be made with `mode`; empty when
// it stands now.
QString makeFolder(const QString& part, const QString& dir, mode_t mode)
{
    const QByteArray native = QFile::encodeName(part);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 && ::mkdir(native.constData(), mode) == 0)
        return {};
    const int error = errno;
    // Made meanwhile, or there all along.
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return {};
        return part == dir ? QStringLiteral("it is %1, not a folder").arg(kindName(st.st_mode))
                           : QStringLiteral("%1 is %2, not a folder").arg(visibleText(part), kindName(st.st_mode));
    }
    return part == dir ? systemReason(error)
                       : QStringLiteral("%1 cannot be made: %2").arg(visibleText(part), systemReason(error));
}

// Makes the folder `dir` (absolute) with those above it that are missing, as mkdir -p does, the
// last with `mode`. Why it cannot be, in the system's words and naming the folder at fault;
// empty when it stands.
QString makeFolders(const QString& dir, mode_t mode)
{
    for (qsizetype slash = dir.indexOf(QLatin1Char('/'), 1); slash > 0;
         slash = dir.indexOf(QLatin1Char('/'), slash + 1)) {
        if (const QString why = makeFolder(dir.left(slash), dir, 0777); !why.isEmpty())
            return why;
    }
    return makeFolder(dir, dir, mode);
}

QString cannotMake(const QString& folder, const QString& why)
{
    return QStringLiteral("The program cannot make its folder %1: %2.").arg(visibleText(folder), why);
}

// The home that the command line and the environment name; empty, with `trouble` saying why,
// when they name none.
QString named(const QStringList& args, QString* trouble)
{
    // Read as main() checked it, so every way of writing --home gives the same folder.
    QString dir = readCommandLine(args).home;
    if (dir.isEmpty())
        dir = qEnvironmentVariable("VANTORA_HOME");
    if (!dir.isEmpty())
        return dir;
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty()) {
        // Else the home would be /.local/share/vantora, shared by every user without a HOME.
        if (qEnvironmentVariableIsEmpty("HOME")) {
            if (trouble)
                *trouble = QStringLiteral("The program has no folder to keep its files in: HOME is not set.\n"
                                          "Name one with --home FOLDER or VANTORA_HOME.");
            return {};
        }
        xdg = QDir::homePath() + QLatin1String("/.local/share");
    }
    return xdg + QLatin1String("/vantora");
}
} // namespace

QString Home::init(const QStringList& args, QString* trouble)
{
    const QString dir = named(args, trouble);
    if (dir.isEmpty())
        return {};
    if (const QString why = prepare(dir); !why.isEmpty()) {
        if (trouble)
            *trouble = why;
        return {};
    }
    return g_root;
}

void Home::setRoot(const QString& dir)
{
    prepare(dir);
}

QString Home::prepare(const QString& dir)
{
    g_root = QFileInfo(dir).absoluteFilePath();
    const QByteArray native = QFile::encodeName(g_root);
    // As found, before it is made the owner's alone: whether others could have written in it.
    g_found = {};
    const bool existed = ::stat(native.constData(), &g_found) == 0;
    if (const QString why = makeFolders(QDir::cleanPath(g_root), 0700); !why.isEmpty())
        return cannotMake(g_root, why);
    QFile::setPermissions(g_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!existed)
        ::stat(native.constData(), &g_found);
    for (const QString& folder : {data(), g_root + QLatin1String("/drives/C")}) {
        if (const QString why = makeFolders(QDir::cleanPath(folder), 0777); !why.isEmpty())
            return cannotMake(folder, why);
    }
    // The record of the temporary files in flight (TemporaryFiles.h): the owner's alone.
    ::mkdir(QFile::encodeName(temporaries()).constData(), 0700);
    return {};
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
