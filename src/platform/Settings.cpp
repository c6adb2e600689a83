#include "platform/Settings.h"

#include "platform/Home.h"

#include <QFile>
#include <QSettings>

namespace vantora {

QString AppSettings::path()
{
    return Home::file(QStringLiteral("Settings.ini"));
}

AppSettings AppSettings::load()
{
    AppSettings s;
    QSettings ini(path(), QSettings::IniFormat);
    auto text = [&](const char* key, QString& value) {
        if (ini.contains(QLatin1String(key)))
            value = ini.value(QLatin1String(key)).toString();
        else
            ini.setValue(QLatin1String(key), value);
    };
    text("database/password", s.dbPassword);
    text("ftp/anonymousPassword", s.anonymousFtpPassword);
    text("ftptest/server", s.testServer);
    text("ftptest/user", s.testUser);
    text("ftptest/password", s.testPassword);
    if (ini.contains(QStringLiteral("ftp/servers")))
        s.serverList = ini.value(QStringLiteral("ftp/servers")).toStringList();
    else
        ini.setValue(QStringLiteral("ftp/servers"), s.serverList);
    if (ini.contains(QStringLiteral("ftp/port"))) {
        bool ok = false;
        const int port = ini.value(QStringLiteral("ftp/port")).toInt(&ok);
        if (ok && port > 0 && port < 65536)
            s.ftpPort = port;
    } else {
        ini.setValue(QStringLiteral("ftp/port"), s.ftpPort);
    }
    text("commands/print", s.printCommand);
    text("commands/calculator", s.calculatorCommand);
    if (ini.contains(QStringLiteral("dates/dayFirst")))
        s.dayFirst = ini.value(QStringLiteral("dates/dayFirst")).toBool();
    else
        ini.setValue(QStringLiteral("dates/dayFirst"), s.dayFirst);
    ini.sync();
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    return s;
}

} // namespace vantora
