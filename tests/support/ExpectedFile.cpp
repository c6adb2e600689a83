#include "ExpectedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantora::test {

namespace {

// A line made visible: control characters as \xNN.
QString shown(const QByteArray& line)
{
    QString out;
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0')) : QString(QLatin1Char(c));
    }
    return out;
}

} // namespace

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString testDataPath(const QString& relative)
{
    return QStringLiteral(VANTORA_SOURCE_DIR) + QStringLiteral("/tests/") + relative;
}

QString compareWithExpected(const QString& actualPath, const QString& expectedPath)
{
    if (!QFileInfo::exists(actualPath))
        return QStringLiteral("written file missing: %1").arg(actualPath);
    if (!QFileInfo::exists(expectedPath))
        return QStringLiteral("expected file missing: %1").arg(expectedPath);
    const QByteArray actual = fileBytes(actualPath);
    const QByteArray expected = fileBytes(expectedPath);
    if (actual == expected)
        return {};
    const QFileInfo e(expectedPath);
    const QString copy = QDir::currentPath() + QLatin1Char('/') + e.dir().dirName() + QStringLiteral(".actual");
    QFile::remove(copy);
    QFile::copy(actualPath, copy);
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> x = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), x.size()); ++i) {
        const QByteArray la = a.value(i), lx = x.value(i);
        if (la != lx)
            return QStringLiteral("line %1 differs (written file copied to %2)\n  expected: [%3]\n  written:  [%4]")
                .arg(i + 1)
                .arg(copy, shown(lx), shown(la));
    }
    return QStringLiteral("files differ (written file copied to %1)").arg(copy);
}

} // namespace vantora::test
