#include "platform/Settings.h"

#include "platform/FileKind.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/IniText.h"
#include "platform/OwnFiles.h"
#include "platform/SettingsRead.h"
#include "platform/SettingsText.h"
#include "platform/VisibleText.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace vantora {

namespace {

struct Notices {
    QStringList pending;
    QSet<QString> said; // each text once a run
    std::function<void(const QString&)> show;
};

Notices& notices()
{
    static Notices n;
    return n;
}

// Says the text, once a run. `then` follows it in the same box and is no part of what is said
// once: the keys added in place of lines left out are added by the first load alone, and a later
// load that finds the same lines has nothing new to say.
void notice(const QString& said, const QString& then = QString())
{
    const QString text = withCodesExplained(said);
    Notices& n = notices();
    if (n.said.contains(text))
        return;
    n.said.insert(text);
    if (n.show)
        n.show(text + then);
    else
        n.pending.append(text + then);
}

// What each settings file gave when it was last read in this run: it serves while the file
// cannot be read, so that no step goes on with the built-in values in place of the person's.
std::optional<AppSettings>& lastRead(const QString& file)
{
    static QHash<QString, std::optional<AppSettings>> read;
    return read[file];
}

// Writes the file whole, owner-only (it holds passwords), through the one atomic path.
bool writeSettings(const QString& file, const QByteArray& bytes, QString* error)
{
    return writeOwnFile(file, bytes, kOwnerOnly, error);
}

// The whole file of the built-in settings.
bool writeDefaults(const QString& file, QString* error)
{
    AppSettings defaults;
    SettingsText all;
    SettingsNotices none;
    readSettings(nullptr, file, defaults, all, none);
    return writeSettings(file, all.text(), error);
}

// The file's bytes, or why they cannot be read as a settings file.
std::optional<QByteArray> readFile(const QString& file, QString* why)
{
    // A file that leads into DATA or onto another file of the program is not read.
    if (!checkOwnFile(file, why))
        return std::nullopt;
    QByteArray bytes;
    if (!readPlainFile(file, kOwnFileLimit, &bytes, why))
        return std::nullopt;
    if (bytes.contains('\0')) {
        *why = QStringLiteral("%1 holds NUL bytes, so it is not text as a settings file is (a file saved as "
                              "\"Unicode\" does): save it as UTF-8 or ANSI")
                   .arg(file);
        return std::nullopt;
    }
    return bytes;
}

// Whether the lines are those of a settings file: a head or a key among them, or nothing but
// blanks (a file emptied or made empty is filled as a missing one is; there is nothing in it
// to lose).
bool isSettingsText(const QList<IniLine>& lines)
{
    const auto kind = [&](IniLine::Kind k) {
        return std::any_of(lines.begin(), lines.end(), [k](const IniLine& l) { return l.kind == k; });
    };
    return kind(IniLine::Head) || kind(IniLine::Entry) ||
           std::all_of(lines.begin(), lines.end(), [](const IniLine& l) { return l.kind == IniLine::Blank; });
}

// Text with no head and no key is not settings (a link to another file, say): nothing is
// written into it. The built-in settings serve, or once settings have been read in this run,
// those: no step goes on with the built-in password in place of the person's.
AppSettings notSettings(const QString& file)
{
    QString target;
    if (!resolveLinks(file, &target, nullptr))
        target = file;
    const QString what = QStringLiteral("The settings file %1 holds no [section] and no key=value line, so it is not "
                                        "taken for settings: nothing was written into it")
                             .arg(namedFile(file, target));
    if (const auto& read = lastRead(file)) {
        notice(what + QStringLiteral(". The settings read before are used until it holds settings again."));
        return *read;
    }
    notice(what + QStringLiteral(", and the built-in settings are used, the database password among them. Write the "
                                 "settings there, or remove the file and the program writes one."));
    return AppSettings();
}

// What the box of lines left out says of the keys the file lacks: which were added (or could
// not be) with their built-in values, never what a value is. A line left out may have been
// meant for any of them, and the built-in database password is the one the clerk meets next.
QString inTheirPlace(const SettingsText& missing, bool added)
{
    const QStringList keys = missing.keyNames();
    const QString named = keys.join(QStringLiteral(", "));
    const bool one = keys.size() == 1;
    if (!added)
        return QStringLiteral("\n\nThe file has no line for %1, so %2 is used for now.")
            .arg(named, one ? QStringLiteral("its built-in value") : QStringLiteral("the built-in value of each"));
    return QStringLiteral("\n\nThe file has no line for %1, so %2 is used and was added to the file, at the end of "
                          "its section. If a line left out above was meant for %3, correct that line and delete the "
                          "line the program added.")
        .arg(named, one ? QStringLiteral("its built-in value") : QStringLiteral("the built-in value of each"),
             one ? QStringLiteral("it") : QStringLiteral("one of them"));
}

// The file as it stands now, missing keys added to it.
AppSettings fromFile(const QString& file, const QByteArray& bytes, const QList<IniLine>& lines)
{
    AppSettings s;
    SettingsText missing;
    SettingsNotices said;
    readSettings(&lines, file, s, missing, said);
    QString error;
    // Written only to add what is missing: a complete file is never written again.
    const QByteArray withMissing = missing.isEmpty() ? bytes : missing.addedTo(bytes);
    const bool added = missing.isEmpty() || writeSettings(file, withMissing, &error);
    if (added && !missing.isEmpty()) {
        // Lines added to a section above move what follows down: lines are said by their
        // numbers in the file as it now stands, the ones the person will find there.
        const QList<IniLine> written = iniLines(iniDecoded(withMissing));
        SettingsText none;
        s = AppSettings();
        said = SettingsNotices();
        readSettings(&written, file, s, none, said);
    }
    if (!added)
        said.texts << QStringLiteral("The missing settings could not be added to the settings file.\n%1").arg(error);
    for (qsizetype i = 0; i < said.texts.size(); ++i)
        notice(said.texts[i], i == said.leftOut && !missing.isEmpty() ? inTheirPlace(missing, added) : QString());
    return s;
}

// No file: the first time in a run it is written with the built-in settings; once one has
// been read, the person's values serve and nothing is written in their place.
AppSettings withoutFile(const QString& file)
{
    if (const auto& read = lastRead(file)) {
        notice(QStringLiteral("The settings file %1 is gone. The settings read before are used until it is back; "
                              "nothing was written.")
                   .arg(file));
        return *read;
    }
    QString error;
    if (!writeDefaults(file, &error))
        notice(QStringLiteral("The settings file could not be written with the built-in settings.\n%1").arg(error));
    return AppSettings();
}

// A file that cannot be read is left as it is.
AppSettings unreadable(const QString& file, const QString& why)
{
    if (const auto& read = lastRead(file)) {
        notice(QStringLiteral("%1\nThe settings read before are used until the file can be read again.").arg(why));
        return *read;
    }
    notice(QStringLiteral("%1\nThe built-in settings are used for this run, but no database is built or opened "
                          "until the file can be read: it may hold the database password.")
               .arg(why));
    AppSettings s;
    s.dbPassword.clear();
    s.dbPasswordRefusal = QStringLiteral("The database password cannot be read: %1\nCorrect the settings file and "
                                         "try again.")
                              .arg(why);
    return s;
}

} // namespace

QString AppSettings::path()
{
    return Home::file(QStringLiteral("Settings.ini"));
}

AppSettings AppSettings::load()
{
    const QString file = path();
    const QFileInfo fi(file);
    AppSettings s;
    QString why;
    if (!fi.exists() && !fi.isSymLink())
        s = withoutFile(file);
    else if (const auto bytes = readFile(file, &why)) {
        const QList<IniLine> lines = iniLines(iniDecoded(*bytes));
        if (!isSettingsText(lines))
            return notSettings(file);
        s = fromFile(file, *bytes, lines);
    } else {
        return unreadable(file, why);
    }
    lastRead(file) = s;
    return s;
}

QStringList AppSettings::takeNotices()
{
    return std::exchange(notices().pending, {});
}

void AppSettings::showNoticesWith(std::function<void(const QString&)> show)
{
    notices().show = std::move(show);
}

} // namespace vantora
