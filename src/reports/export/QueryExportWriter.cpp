#include "reports/export/QueryExportWriter.h"

#include "platform/TextCodec.h"
#include "reports/Formatters.h"

#include <algorithm>
#include <charconv>

namespace vantora::reports {

namespace {

using db::wire::ExportForm;

constexpr int kColumnWidth = 20;

const QString kHeadCell = QStringLiteral("<td width=\"50%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">");
const QString kHeadCellEnd = QStringLiteral("</font></td>");
const QString kCell = QStringLiteral("<td width=\"50%\">   ");
const QString kCellEnd = QStringLiteral("  </td>");

// A character an HTML cell holds as it is: printable ASCII but the markup characters.
bool isPlainAscii(char16_t c)
{
    return c >= 0x20 && c < 0x7F && c != u'&' && c != u'<' && c != u'>' && c != u'"' && c != u'\'';
}

// A control character other than tab and line breaks: an HTML page may hold it neither as it
// is nor as its number (NUL, BEL, ESC, DEL and the C1 range, which browsers read as other letters).
bool isStrayControl(char32_t c)
{
    return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || (c >= 0x7F && c <= 0x9F);
}

const char* markupEntity(char32_t c)
{
    switch (c) {
    case U'&': return "&amp;";
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'"': return "&quot;";
    case U'\'': return "&#39;";
    default: return nullptr;
    }
}

QString valueText(const db::Statement& st, int col)
{
    switch (st.kind(col)) {
    case db::Statement::Kind::Null:
        return QString();
    case db::Statement::Kind::Integer:
        return QString::number(st.getInt(col));
    case db::Statement::Kind::Real:
        return NumberText(st.getDouble(col));
    default: { // the engine's text of a blob is its bytes
        const std::string_view bytes = st.getUtf8(col);
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    }
}

} // namespace

QueryExportWriter::QueryExportWriter(ExportForm form, Out out) : form_(form), out_(std::move(out))
{
    if (form_ == ExportForm::Html)
        addLine(u"<table border=\"1\" width=\"100%\">");
}

void QueryExportWriter::setHeads(const QStringList& names)
{
    heads_.clear();
    for (const QString& name : names)
        heads_ << name.toUpper();
}

void QueryExportWriter::addRow(const db::Statement& st)
{
    beginRow();
    for (int i = 0; i < st.columnCount(); ++i)
        addValue(valueText(st, i));
    endRow();
}

void QueryExportWriter::addRow(const QStringList& values)
{
    beginRow();
    for (const QString& value : values)
        addValue(value);
    endRow();
}

void QueryExportWriter::beginRow()
{
    if (rows_++ == 0) { // the heads come with the first row
        if (form_ == ExportForm::Html) {
            addLine(u"  <tr>");
            for (const QString& head : heads_) {
                appendCp1252(pending_, kHeadCell);
                addEscaped(head);
                appendCp1252(pending_, kHeadCellEnd);
                pending_ += "\r\n";
            }
            addLine(u"  </tr>");
        } else {
            for (const QString& head : heads_)
                addValue(head);
            endRow();
        }
    }
    if (form_ == ExportForm::Html)
        addLine(u"  <tr>");
}

void QueryExportWriter::addValue(QStringView text)
{
    if (form_ == ExportForm::Text) {
        appendCp1252(pending_, PadText(text.left(kColumnWidth).toString(), kColumnWidth, true));
        pending_ += ' ';
        return;
    }
    appendCp1252(pending_, kCell);
    addEscaped(text);
    appendCp1252(pending_, kCellEnd);
    pending_ += "\r\n";
    sendWhenFull();
}

void QueryExportWriter::endRow()
{
    if (form_ == ExportForm::Html)
        addLine(u"  </tr>");
    else
        pending_ += "\r\n";
    sendWhenFull();
}

void QueryExportWriter::addLine(QStringView text)
{
    appendCp1252(pending_, text);
    pending_ += "\r\n";
}

// The markup characters as entities, characters that the file's code page cannot hold as their
// numbers, stray control characters left out; sent on in pieces while a long text is escaped.
void QueryExportWriter::addEscaped(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype room = std::max<qsizetype>(kPiece - pending_.size(), 1);
        qsizetype plain = i;
        while (plain < n && plain - i < room && isPlainAscii(text[plain].unicode()))
            ++plain;
        if (plain > i) {
            appendCp1252(pending_, text.mid(i, plain - i));
            i = plain;
            sendWhenFull();
            continue;
        }
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        i += width;
        if (const char* entity = markupEntity(c))
            pending_ += entity;
        else if (isStrayControl(c))
            continue;
        else if (c > 0xFFFF || !cp1252CanHold(QChar(static_cast<char16_t>(c))))
            addNumbered(c);
        else
            appendCp1252(pending_, text.mid(i - 1, 1));
        sendWhenFull();
    }
}

// "&#" and the character's number, written in place (a file of bytes that are no UTF-8 is
// millions of them).
void QueryExportWriter::addNumbered(char32_t c)
{
    char digits[16] = "&#";
    char* end = std::to_chars(digits + 2, digits + sizeof digits - 1, static_cast<uint32_t>(c)).ptr;
    *end++ = ';';
    pending_.append(digits, end - digits);
}

void QueryExportWriter::sendWhenFull()
{
    if (pending_.size() < kPiece)
        return;
    out_(pending_);
    pending_.clear();
}

void QueryExportWriter::finish()
{
    if (form_ == ExportForm::Html && rows_ > 0)
        addLine(u"  </table>");
    if (!pending_.isEmpty())
        out_(pending_);
    pending_.clear();
}

} // namespace vantora::reports
