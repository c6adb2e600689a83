/*
 * Reads back what stub_print.sh recorded in its temporary folder: an args file with one argument
 * per line, and the printed bytes.
 */
#include "StubPrint.h"

#include "ExpectedFile.h"

#include <QFile>

namespace vantora::test {

StubPrint::StubPrint() = default;

QString StubPrint::command() const
{
    return QStringLiteral("%1/tests/support/stub_print.sh %2 -o raw").arg(QStringLiteral(VANTORA_SOURCE_DIR), dir_.path());
}

QStringList StubPrint::arguments() const
{
    QStringList args = QString::fromUtf8(fileBytes(dir_.filePath(QStringLiteral("args")))).split(QLatin1Char('\n'));
    // The final newline leaves an empty last element. For example, "a\nb\n" splits into a, b and
    // "", and the "" is dropped.
    if (!args.isEmpty() && args.last().isEmpty())
        args.removeLast();
    return args;
}

QByteArray StubPrint::printedBytes() const
{
    return fileBytes(dir_.filePath(QStringLiteral("printed")));
}

bool StubPrint::ran() const
{
    // The args file alone is taken as the sign that the stub ran.
    return QFile::exists(dir_.filePath(QStringLiteral("args")));
}

} // namespace vantora::test
