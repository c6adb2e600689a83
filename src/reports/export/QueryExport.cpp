#include "reports/export/QueryExport.h"

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "reports/Formatters.h"
#include "reports/list/ReportList.h"

#include <QDir>

#include <cerrno>

namespace vantora::reports {

namespace {

constexpr int kColumnWidth = 20;

QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return NumberText(value.toDouble());
    default:
        return value.toString();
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

std::optional<QueryRows> queryRowsOf(db::TypedQuery& query, Message* failure)
{
    using Ending = db::TypedQuery::Ending;
    switch (query.ending()) {
    case Ending::Rows:
        break;
    case Ending::Stopped:
        *failure = queryStopped();
        return std::nullopt;
    case Ending::Failed:
        *failure = numberedError(query.failure().text(), query.failure().code());
        return std::nullopt;
    default: // no answer, so no number of the engine's
        *failure = Message{query.failure().text(), vbCritical, QStringLiteral("Error")};
        return std::nullopt;
    }
    QueryRows out;
    for (const QString& head : query.heads())
        out.headers << head.toUpper();
    out.rows.reserve(query.rows().size());
    for (std::vector<QVariant>& values : query.rows()) {
        QStringList row;
        row.reserve(static_cast<qsizetype>(values.size()));
        for (const QVariant& value : values)
            row << valueText(value);
        values = {}; // held once: as text from here on
        out.rows.push_back(std::move(row));
    }
    query.rows().clear();
    return out;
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

Outcome exportQueryHtml(const QueryRows& rows, const QString& path)
{
    Outcome out;
    if (const std::optional<Message> written = writeLines(path, htmlTableLines(rows)))
        return out.say(*written);
    if (rows.rows.empty())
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
