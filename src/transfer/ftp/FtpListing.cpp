/*
 * Parses FTP directory listings into ListEntry records and matches names against wildcard
 * patterns. parseListing splits the body on LF and hands each line either to the MLSD parser,
 * which reads the "key=value;" facts through takeFact, or to parseListLine, which decodes the line
 * and tries the Unix layout and then the DOS one. Lines that fit no layout, and the "." and ".."
 * entries, are dropped without a report. Dates and times are kept as the server wrote them, marked
 * UTC, and a date that does not make a valid calendar day leaves the entry without a time rather
 * than dropping it.
 */
#include "transfer/ftp/FtpListing.h"

#include "platform/TextCodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace vantora::ftp {

QString decodeServerText(const QByteArray& bytes)
{
    // Stateless, so each call decodes on its own; a single invalid byte sends the whole text to
    // the Windows-1252 decoder instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return fromCp1252(bytes);
    return text;
}

namespace {

// "20240305143000": an MLSD time, in UTC; invalid when it is not one.
QDateTime mlsdTime(const QByteArray& value)
{
    // Only the first 14 characters are read, so "20240305143000.123" keeps whole seconds; a value
    // too short yields zeros and an invalid date.
    const QDate d(value.mid(0, 4).toInt(), value.mid(4, 2).toInt(), value.mid(6, 2).toInt());
    const QTime t(value.mid(8, 2).toInt(), value.mid(10, 2).toInt(), value.mid(12, 2).toInt());
    return d.isValid() && t.isValid() ? QDateTime(d, t, Qt::UTC) : QDateTime();
}

// One "key=value" fact of an MLSD line taken into the entry (a size over a sizd); false for the
// folder itself or its parent, which are no entries.
bool takeFact(const QByteArray& fact, ListEntry& e, bool& haveSize)
{
    const qsizetype eq = fact.indexOf('=');
    // A fact without "=" or starting with it is skipped, such as the empty piece after the
    // trailing ";" of "type=file;size=2500;".
    if (eq <= 0)
        return true;
    const QByteArray key = fact.left(eq).toLower();
    const QByteArray value = fact.mid(eq + 1);
    if (key == "type") {
        const QByteArray type = value.toLower();
        e.isDirectory = type == "dir";
        // cdir and pdir make parseMlsdLine reject the whole line.
        return type != "cdir" && type != "pdir";
    }
    bool ok = false;
    // size wins over sizd in either order: a sizd seen first is stored and then overwritten, a
    // sizd after a size is skipped. An unreadable size keeps the earlier value and leaves haveSize
    // false, so a later sizd can still fill it.
    if (key == "size" || (key == "sizd" && !haveSize)) {
        const quint64 size = value.toULongLong(&ok);
        e.size = ok ? size : e.size;
        haveSize = haveSize || (ok && key == "size");
    } else if (key == "modify" && value.size() >= 14) {
        const QDateTime modified = mlsdTime(value);
        e.modified = modified.isValid() ? modified : e.modified;
    }
    return true;
}

} // namespace

bool parseMlsdLine(const QByteArray& rawLine, ListEntry* out)
{
    QByteArray line = rawLine;
    while (line.endsWith('\r') || line.endsWith('\n'))
        line.chop(1);
    const qsizetype space = line.indexOf(' ');
    // The first space ends the facts and everything after it is the name, spaces included:
    // "type=file; my file.txt" gives "my file.txt". A line needs at least one fact character and
    // one name character.
    if (space <= 0 || space + 1 >= line.size())
        return false;
    ListEntry e;
    e.name = decodeServerText(line.mid(space + 1));
    bool haveSize = false;
    const QList<QByteArray> facts = line.left(space).split(';');
    for (const QByteArray& fact : facts) {
        if (!takeFact(fact, e, haveSize))
            return false;
    }
    if (e.name.isEmpty() || e.name == QLatin1String(".") || e.name == QLatin1String(".."))
        return false;
    *out = e;
    return true;
}

namespace {

int monthOf(const QString& name)
{
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int i = 0; i < 12; ++i) {
        if (name.compare(QLatin1String(months[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

bool parseUnixLine(const QString& line, const QDate& today, ListEntry* out)
{
    // Captures the type letter, the number right before the month as the size, the three-letter
    // month, the day, the time or year, and the rest as the name; the lazy run between link count
    // and size skips owner and group.
    static const QRegularExpression re(QStringLiteral(
        "^([-dlbcpsD])\\S*\\s+\\d+\\s+.*?\\s(\\d+)\\s+([A-Za-z]{3})\\s+(\\d{1,2})\\s+"
        "(\\d{1,2}:\\d{2}|\\d{4})\\s(.*)$"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    const int month = monthOf(m.captured(3));
    // A three-letter word that is no month rejects the line.
    if (month == 0)
        return false;
    ListEntry e;
    const QChar type = m.captured(1).at(0);
    e.isDirectory = type == QLatin1Char('d') || type == QLatin1Char('D');
    e.size = m.captured(2).toULongLong();
    const int day = m.captured(4).toInt();
    const QString yearOrTime = m.captured(5);
    QDate date;
    QTime time(0, 0, 0);
    if (yearOrTime.contains(QLatin1Char(':'))) {
        const QStringList hm = yearOrTime.split(QLatin1Char(':'));
        time = QTime(hm[0].toInt(), hm[1].toInt(), 0);
        // Without a year the date is within the last months: this year, or last year when
        // this year's date would lie in the future.
        date = QDate(today.year(), month, day);
        // With today 2024-03-05, "Dec 20 10:30" gives 2024-12-20, later than 2024-03-06, so
        // 2023-12-20 is used; a date up to tomorrow stays in this year. An invalid date such as
        // Feb 29 in a common year also moves to last year.
        if (!date.isValid() || date > today.addDays(1))
            date = QDate(today.year() - 1, month, day);
    } else {
        date = QDate(yearOrTime.toInt(), month, day);
    }
    if (date.isValid() && time.isValid())
        e.modified = QDateTime(date, time, Qt::UTC);
    QString name = m.captured(6);
    // Only symbolic links are cut, so "link -> target" keeps "link"; other names may contain " ->
    // ".
    if (type == QLatin1Char('l')) {
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow > 0)
            name = name.left(arrow);
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    e.name = name;
    *out = e;
    return true;
}

bool parseDosLine(const QString& line, ListEntry* out)
{
    // Captures month, day, two- or four-digit year, hour, minute, an optional AM/PM, "<DIR>" or a
    // size, and the name.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{2})-(\\d{2})-(\\d{2}|\\d{4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.*)$"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    // Two-digit years pivot at 70: "69" is 2069, "70" is 1970.
    if (m.captured(3).size() == 2)
        year += year < 70 ? 2000 : 1900;
    int hour = m.captured(4).toInt();
    const QString ampm = m.captured(6).toUpper();
    // "12AM" becomes hour 0, "12PM" stays 12, "3PM" becomes 15; with no suffix the hour is taken
    // as a 24-hour value.
    if (ampm == QLatin1String("AM") && hour == 12)
        hour = 0;
    else if (ampm == QLatin1String("PM") && hour < 12)
        hour += 12;
    ListEntry e;
    const QDate date(year, m.captured(1).toInt(), m.captured(2).toInt());
    const QTime time(hour, m.captured(5).toInt(), 0);
    if (date.isValid() && time.isValid())
        e.modified = QDateTime(date, time, Qt::UTC);
    e.isDirectory = m.captured(7) == QLatin1String("<DIR>");
    if (!e.isDirectory)
        e.size = m.captured(7).toULongLong();
    e.name = m.captured(8);
    if (e.name.isEmpty() || e.name == QLatin1String(".") || e.name == QLatin1String(".."))
        return false;
    *out = e;
    return true;
}

} // namespace

bool parseListLine(const QByteArray& rawLine, const QDate& today, ListEntry* out)
{
    QByteArray bytes = rawLine;
    while (bytes.endsWith('\r') || bytes.endsWith('\n'))
        bytes.chop(1);
    const QString line = decodeServerText(bytes);
    // The DOS form is tried only when the Unix form rejects the line.
    return parseUnixLine(line, today, out) || parseDosLine(line, out);
}

QList<ListEntry> parseListing(const QByteArray& body, bool mlsd, const QDate& today)
{
    QList<ListEntry> entries;
    // Each piece keeps its CR, which the line parsers strip; the empty piece after a final LF
    // parses as nothing and is dropped.
    for (const QByteArray& line : body.split('\n')) {
        ListEntry e;
        if (mlsd ? parseMlsdLine(line, &e) : parseListLine(line, today, &e))
            entries.append(e);
    }
    return entries;
}

bool matchesPattern(const QString& name, const QString& pattern)
{
    if (pattern.isEmpty())
        return true;
    const QString n = name.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    // star is the position of the last "*" seen in the pattern and mark the name position it has
    // absorbed up to; only the last star is retried, which is enough for "*" and "?".
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == QLatin1Char('?') || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == QLatin1Char('*')) {
            star = j++;
            mark = i;
        } else if (star >= 0) {
            // On a mismatch after a star, the star takes one more character and matching resumes
            // just after it. For "abc" against "a*", "b" and "c" are each absorbed this way and
            // the loop ends with j at the pattern's end.
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest, so "ab" matches "ab**".
    while (j < p.size() && p[j] == QLatin1Char('*'))
        ++j;
    return j == p.size();
}

} // namespace vantora::ftp
