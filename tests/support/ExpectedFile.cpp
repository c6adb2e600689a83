/*
 * Helpers behind compareWithExpected and fileBytes. readFile reports whether the file could be
 * opened, so a missing file is told apart from an empty one. The comparison splits both files into
 * LF-ended lines to find the first difference, and shows that line with CR, LF and form feed made
 * visible.
 */
#include "ExpectedFile.h"

#include <QByteArrayList>
#include <QFile>

namespace vantora::test {

namespace {

QByteArray readFile(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    // A file that cannot be opened yields empty bytes with ok set to false.
    return *ok ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the whole buffer was written; a short write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Lines split after each LF, so that line ends are part of what is compared.
QByteArrayList linesOf(const QByteArray& bytes)
{
    QByteArrayList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // A last line without a final LF runs to the end: "a\nb" splits into "a\n" and "b".
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

QString visible(const QByteArray& line)
{
    QString out;
    for (char c : line) {
        switch (c) {
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\f': out += QStringLiteral("\\f"); break;
        default: out += QChar(uchar(c)); break; // Windows-1252 shown as Latin-1: close enough
        }
    }
    return out;
}

} // namespace

QByteArray fileBytes(const QString& path)
{
    bool ok = false;
    return readFile(path, &ok);
}

QString testDataPath(const QString& relative)
{
    return QStringLiteral(VANTORA_SOURCE_DIR) + QStringLiteral("/tests/") + relative;
}

QString compareWithExpected(const QString& actualPath, const QString& expectedPath)
{
    bool ok = false;
    const QByteArray actual = readFile(actualPath, &ok);
    if (!ok)
        return QStringLiteral("the report %1 was not written").arg(actualPath);
    // In update mode the actual bytes replace the expected file and nothing is compared.
    if (qEnvironmentVariable("VANTORA_UPDATE_EXPECTED") == QLatin1String("1"))
        return writeAll(expectedPath, actual) ? QString() : QStringLiteral("cannot write %1").arg(expectedPath);
    const QByteArray expected = readFile(expectedPath, &ok);
    if (ok && actual == expected)
        return {};
    // The actual bytes are kept even when the expected file is missing, so a new expected file can
    // be taken over from them.
    const QString kept = expectedPath + QStringLiteral(".actual");
    writeAll(kept, actual);
    if (!ok)
        return QStringLiteral("no expected file %1; the actual one is %2").arg(expectedPath, kept);
    const QByteArrayList a = linesOf(actual), e = linesOf(expected);
    qsizetype i = 0;
    // When one file is a prefix of the other, i stops at the shorter length, and that side is
    // shown as end of file.
    while (i < a.size() && i < e.size() && a[i] == e[i])
        ++i;
    return QStringLiteral("%1 differs from %2 at line %3 (actual kept as %4)\n expected: %5\n   actual: %6")
        .arg(actualPath, expectedPath)
        .arg(i + 1)
        .arg(kept, i < e.size() ? visible(e[i]) : QStringLiteral("<end of file>"),
             i < a.size() ? visible(a[i]) : QStringLiteral("<end of file>"));
}

} // namespace vantora::test
