#include "platform/Settings.h"

#include "platform/FileMove.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/IniText.h"
#include "platform/OwnFiles.h"
#include "platform/SettingsText.h"

#include <QFileInfo>
#include <QHash>
#include <QVariant>

#include <utility>

namespace vantora {

namespace {

QStringList& pendingNotices()
{
    static QStringList notices;
    return notices;
}

void notice(const QString& text)
{
    if (!pendingNotices().contains(text))
        pendingNotices().append(text);
}

// What the file says for each key, as the file has it ("section/key" -> the text after "=");
// where a key is written twice, the later line.
using FileValues = QHash<QString, QByteArray>;

FileValues valuesOf(const QByteArray& bytes)
{
    FileValues values;
    for (const IniEntry& entry : iniEntries(bytes))
        values.insert(entry.key, entry.value);
    return values;
}

// Reads the values the file holds into `s`; the keys it lacks (every key without a file) go to
// `missing` with their default text. A text is what the person wrote: QSettings would take a
// comma for a list and a leading "@" for a value of another type, and read either as no text.
void readValues(const FileValues* file, AppSettings& s, SettingsText& missing)
{
    auto has = [&](const char* key) { return file && file->contains(QLatin1String(key)); };
    auto valueOf = [&](const char* key) { return file->value(QLatin1String(key)); };
    auto text = [&](const char* key, QString& value) {
        if (has(key))
            value = literalText(valueOf(key));
        else
            missing.add(key, value);
    };
    text("database/password", s.dbPassword);
    text("ftp/anonymousPassword", s.anonymousFtpPassword);
    text("ftptest/server", s.testServer);
    text("ftptest/user", s.testUser);
    text("ftptest/password", s.testPassword);
    if (has("ftp/servers"))
        s.serverList = literalList(valueOf("ftp/servers"));
    else
        missing.add("ftp/servers", s.serverList);
    if (has("ftp/port")) {
        bool ok = false;
        const int port = literalText(valueOf("ftp/port")).toInt(&ok);
        if (ok && port > 0 && port < 65536)
            s.ftpPort = port;
    } else {
        missing.add("ftp/port", s.ftpPort);
    }
    text("commands/print", s.printCommand);
    text("commands/calculator", s.calculatorCommand);
    if (has("dates/dayFirst"))
        s.dayFirst = QVariant(literalText(valueOf("dates/dayFirst"))).toBool(); // "false", "0" or nothing: no
    else
        missing.add("dates/dayFirst", s.dayFirst);
}

// Writes the file whole, owner-only (it holds passwords), through the one atomic path.
bool writeSettings(const QString& file, const QByteArray& bytes, QString* error)
{
    return writeOwnFile(file, bytes, kOwnerOnly, error);
}

// Said whenever the built-in settings stand in for a file that could not be used.
QString builtInForThisRun()
{
    return QStringLiteral("The built-in settings are used for this run; nothing was written.");
}

// The whole file of the built-in settings.
bool writeDefaults(const QString& file, QString* error)
{
    AppSettings defaults;
    SettingsText all;
    readValues(nullptr, defaults, all);
    return writeSettings(file, all.text(), error);
}

// A file that is not a settings file is kept beside as Settings.ini.bad, and the built-in
// settings take its place.
void setAside(const QString& file, const QString& why)
{
    const QString kept = file + QStringLiteral(".bad");
    if (!moveIntoPlace(file, kept).ok()) {
        notice(QStringLiteral("The settings file %1 cannot be used: %2. It could not be set aside either, so the "
                              "built-in settings are used for now.")
                   .arg(file, why));
        return;
    }
    QString error;
    if (!writeDefaults(file, &error)) {
        notice(QStringLiteral("The settings file %1 cannot be used: %2. It was kept as %3. %4\n%5")
                   .arg(file, why, kept, builtInForThisRun(), error));
        return;
    }
    notice(QStringLiteral("The settings file %1 cannot be used: %2. It was kept as %3, and the built-in settings "
                          "were written in its place.")
               .arg(file, why, kept));
}

} // namespace

QString AppSettings::path()
{
    return Home::file(QStringLiteral("Settings.ini"));
}

AppSettings AppSettings::load()
{
    AppSettings s;
    const QString file = path();
    const QFileInfo fi(file);
    if (!fi.exists() && !fi.isSymLink()) {
        QString error;
        if (!writeDefaults(file, &error))
            notice(QStringLiteral("The settings file could not be written with the built-in settings.\n%1").arg(error));
        return s;
    }
    QString error;
    // A file that leads into DATA or onto another file of the program is neither read nor set aside.
    if (!checkOwnFile(file, &error)) {
        notice(QStringLiteral("%1\n%2").arg(error, builtInForThisRun()));
        return s;
    }
    if (fi.isFile() && fi.size() > kOwnFileLimit) {
        setAside(file, QStringLiteral("it is larger than %1").arg(fileLimitText(kOwnFileLimit)));
        return s;
    }
    QByteArray bytes;
    if (!readPlainFile(file, kOwnFileLimit, &bytes, &error)) {
        notice(QStringLiteral("%1\nThe built-in settings are used for now.").arg(error));
        return s;
    }
    if (!looksLikeSettings(bytes)) {
        setAside(file, QStringLiteral("it is not a settings file"));
        return s;
    }
    SettingsText missing;
    const FileValues values = valuesOf(bytes);
    readValues(&values, s, missing);
    // Written only to add what is missing: a complete file is never written again.
    if (!missing.isEmpty() && !writeSettings(file, missing.addedTo(bytes), &error))
        notice(QStringLiteral("The missing settings could not be added to the settings file.\n%1").arg(error));
    return s;
}

QStringList AppSettings::takeNotices()
{
    return std::exchange(pendingNotices(), {});
}

} // namespace vantora
