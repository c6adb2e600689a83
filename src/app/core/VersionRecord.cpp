#include "app/core/VersionRecord.h"

#include "platform/IniText.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Home.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace vantora {

namespace VersionRecord {

namespace {
// The values of the same file the user-scope native settings of TovrinFTP/TovrinFTP use, named
// on each call (Qt fixes its own settings folder once per process) and read afresh.
QVariantMap open()
{
    QByteArray text;
    if (!readPlainFile(filePath(), kOwnFileLimit, &text, nullptr))
        return {};
    return iniValues(text);
}

// CreatedOn is kept as "05-Mar-2024" whatever the system's language.
QLocale createdOnLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
const QString kCreatedOnFormat = QStringLiteral("dd-MMM-yyyy");

void readInt(const QVariantMap& s, const char* key, int32_t& into)
{
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid())
        return;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (ok)
        into = n;
}
} // namespace

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/TovrinFTP/TovrinFTP.conf");
}

QString formatCreatedOn(const QDate& date)
{
    return createdOnLocale().toString(date, kCreatedOnFormat);
}

void read(VersionRecordValues& values)
{
    const QVariantMap s = open();
    readInt(s, "Val1", values.RegVal1);
    readInt(s, "Val2", values.RegVal2);
    readInt(s, "Val3", values.RegVal3);
    const QVariant created = s.value(QStringLiteral("CreatedOn"));
    if (created.isValid()) {
        const QDate d = createdOnLocale().toDate(created.toString(), kCreatedOnFormat);
        if (d.isValid())
            values.RegCreatedOn = d;
    }
}

bool write(const Version& v, const QDate& today, QString* error)
{
    const QString file = filePath();
    QVariantMap values = open(); // any other value of the record stays
    values.insert(QLatin1String(kProgramKey), QDir::toNativeSeparators(Home::root()));
    values.insert(QStringLiteral("Val1"), v.VerMajor);
    values.insert(QStringLiteral("Val2"), v.VerMinor);
    values.insert(QStringLiteral("Val3"), v.VerRevision);
    values.insert(QStringLiteral("CreatedOn"), formatCreatedOn(today));
    QDir().mkpath(QFileInfo(file).path());
    return writeFileAtomically(file, iniText(values), error);
}

} // namespace VersionRecord

bool syncVersionRecord(ParamState& state, VersionRecordValues& values, const QDate& today, QString* error)
{
    VersionRecord::read(values);
    if (!state.VersionChanged)
        return true;
    state.VersionChanged = false;
    return VersionRecord::write(state.version(), today, error);
}

} // namespace vantora
