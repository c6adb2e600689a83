#include "reports/export/QueryExport.h"

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/QueryGuard.h"
#include "platform/TextCodec.h"
#include "reports/Formatters.h"
#include "reports/list/ReportList.h"

#include <QDir>

#include <cerrno>

namespace vantora::reports {

namespace {

constexpr int kColumnWidth = 20;

QString valueText(const db::Statement& st, int col)
{
    switch (st.kind(col)) {
    case db::Statement::Kind::Null:
        return QString();
    case db::Statement::Kind::Integer:
        return QString::number(st.getInt(col));
    case db::Statement::Kind::Real:
        return NumberText(st.getDouble(col));
    default:
        return st.getText(col);
    }
}

// A control character other than tab and line breaks: an HTML page may hold it neither as it
// is nor as its number (NUL, BEL, ESC, DEL and the C1 range, which browsers read as other letters).
bool isStrayControl(char32_t c)
{
    return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || (c >= 0x7F && c <= 0x9F);
}

// A text as HTML shows it: the markup characters as entities, characters that the file's code
// page cannot hold as their numbers, stray control characters left out, so no cell can add
// markup or lose a letter.
QString htmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&': out += QLatin1String("&amp;"); break;
        case U'<': out += QLatin1String("&lt;"); break;
        case U'>': out += QLatin1String("&gt;"); break;
        case U'"': out += QLatin1String("&quot;"); break;
        case U'\'': out += QLatin1String("&#39;"); break;
        default:
            if (isStrayControl(c))
                break;
            if (c > 0xFFFF || !cp1252CanHold(QChar(static_cast<char16_t>(c))))
                out += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
            else
                out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

QString fixedColumns(const QStringList& texts)
{
    QString line;
    for (const QString& t : texts)
        line += PadText(t, kColumnWidth, true) + QLatin1Char(' ');
    return line;
}

// A file step of the platform, its failure boxed with the system's error number (EIO when the
// system gave none).
std::optional<Message> fileStep(const FileStatus& step)
{
    if (step.ok())
        return std::nullopt;
    return numberedError(step.message(), step.numberOr(EIO));
}

// Written whole or not at all, under the spelling of a file that is there already, as the
// name finds it, the owner's alone (it holds client trades).
std::optional<Message> writeLines(const QString& path, const QStringList& lines)
{
    return fileStep(writeFileAtomically(resolveCase(path), crlfText(lines), kOwnerOnly));
}

} // namespace

std::optional<QueryRows> readQueryRows(db::Database& db, const QString& sql, Message* failure,
                                      const db::KeepGoing& keepGoing, const db::QueryBounds& bounds)
{
    try {
        db::GuardedReader reader(db, bounds, keepGoing);
        db::Statement st = reader.select(sql);
        QueryRows out;
        for (int i = 0; i < st.columnCount(); ++i)
            out.headers << st.columnName(i).toUpper();
        while (reader.step(st)) {
            QStringList row;
            row.reserve(out.headers.size());
            for (int i = 0; i < out.headers.size(); ++i)
                row << valueText(st, i);
            out.rows.push_back(std::move(row));
        }
        return out;
    } catch (const db::Error& e) {
        *failure = numberedError(e.text(), e.code());
        return std::nullopt;
    }
}

QStringList htmlTableLines(const QueryRows& rows)
{
    QStringList lines{QStringLiteral("<table border=\"1\" width=\"100%\">")};
    if (rows.rows.empty())
        return lines;
    lines << QStringLiteral("  <tr>");
    for (const QString& head : rows.headers)
        lines << QStringLiteral("<td width=\"50%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">") + htmlEscaped(head) +
                     QStringLiteral("</font></td>");
    lines << QStringLiteral("  </tr>");
    for (const QStringList& row : rows.rows) {
        lines << QStringLiteral("  <tr>");
        for (const QString& value : row)
            lines << QStringLiteral("<td width=\"50%\">   ") + htmlEscaped(value) + QStringLiteral("  </td>");
        lines << QStringLiteral("  </tr>");
    }
    lines << QStringLiteral("  </table>");
    return lines;
}

QStringList fixedColumnLines(const QueryRows& rows)
{
    if (rows.rows.empty())
        return {};
    QStringList lines{fixedColumns(rows.headers)};
    for (const QStringList& row : rows.rows)
        lines << fixedColumns(row);
    return lines;
}

Message noDataForFilter()
{
    return Message{QStringLiteral(" Not any data selected for you for this Filter"), vbOKOnly,
                   QStringLiteral("No Data Found")};
}

Outcome exportQueryHtml(db::Database& db, const QString& sql, const QString& path, const db::KeepGoing& keepGoing,
                        const db::QueryBounds& bounds)
{
    Outcome out;
    Message failure;
    const std::optional<QueryRows> rows = readQueryRows(db, sql, &failure, keepGoing, bounds);
    if (!rows)
        return out.say(failure);
    if (const std::optional<Message> written = writeLines(path, htmlTableLines(*rows)))
        return out.say(*written);
    if (rows->rows.empty())
        return out.say(noDataForFilter());
    return out.say(Message{QStringLiteral(" Check your File in ") + QDir::toNativeSeparators(path)});
}

Outcome exportQueryText(const QueryRows& rows, const QString& path, const QString& listEntry)
{
    Outcome out;
    out.accepted = false;
    if (const std::optional<Message> written = writeLines(path, fixedColumnLines(rows)))
        return out.say(*written);
    if (rows.rows.empty())
        return out.say(noDataForFilter());
    if (const std::optional<Message> recorded =
            fileStep(recordReport(listEntry)))
        return out.say(*recorded);
    out.accepted = true;
    return out;
}

} // namespace vantora::reports
