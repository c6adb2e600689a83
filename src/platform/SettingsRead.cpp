/*
 * Reads a settings file's lines into AppSettings in three steps. A Reader first indexes every key
 * line by its case-folded "section/key" name, keeping only the first line of each key.
 * readSettings then asks it for each setting in a fixed order, and lastly sayLeftOut reports the
 * lines that no setting took. Every lookup goes through found, which marks the key and its section
 * as read and, when the file lacks the key, hands that key's value to `missing`. sayLeftOut has to
 * run after all lookups, since what counts as left out depends on what was marked.
 */
#include "platform/SettingsRead.h"

#include "platform/IniText.h"
#include "platform/NoticeLines.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <optional>
#include <utility>

namespace vantora {

namespace {

// One key line's value as the file holds it, with the 1-based line number that notices cite;
// value() undoes quotes and escapes through settingsValue each time it is called.
struct Written {
    QString raw;  // the text after "=", blanks at its ends dropped
    int line = 0; // from 1
    QString value() const { return settingsValue(raw); }
};

// True when any character is in the Unicode control category (tab or CR, say); an empty text has
// none. Every reader uses this to refuse a value.
bool hasControl(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The lines of a notice, one after the other.
QString listed(const NoticeLines& lines)
{
    // Both separators are "; ", so the last line is joined like the others rather than with an
    // "and".
    return lines.text(QStringLiteral("; "), QStringLiteral("; "));
}

// "section/name": the section and the name.
std::pair<QString, QString> sectionAndKey(const char* key)
{
    const QString k = QString::fromLatin1(key);
    // Every key passed here holds one slash: "ftp/port" gives slash 3, so section "ftp" and name
    // "port".
    const qsizetype slash = k.indexOf(QLatin1Char('/'));
    return {k.left(slash), k.mid(slash + 1)};
}

// Holds one read of the file: built from its lines, asked once per setting, then sayLeftOut. It
// writes straight into the AppSettings, missing keys and notices it was given, so those must
// outlive it.
class Reader {
public:
    Reader(const QList<IniLine>* lines, const QString& file, AppSettings& s, SettingsText& missing,
           SettingsNotices& notices)
        : file_(file), s_(s), missing_(missing), notices_(notices)
    {
        // A null list reads as a file with no lines, so every key looked up later is missing and
        // goes to `missing`.
        if (lines)
            lines_ = *lines;
        // names_ runs parallel to lines_ and is empty for any line that is not a key, so
        // sayLeftOut can find a line's name by its index.
        names_.resize(lines_.size());
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const IniLine& l = lines_[i];
            if (l.kind != IniLine::Entry)
                continue;
            // The first line of a key stands, as Windows reads it, also where a section is
            // written twice: a line added below the person's never overrides it.
            names_[i] = nameOf(l.section, l.key);
            if (!values_.contains(names_[i]))
                values_.insert(names_[i], Written{l.value, static_cast<int>(i + 1)});
        }
    }

    // Says what the lines hold that no value was read from, once every key has been read: by
    // line number and name, never by what a line holds, which may be a password. The first few
    // lines of each kind are named, the others counted, so that the box stays a box.
    void sayLeftOut()
    {
        NoticeLines unread;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const int number = static_cast<int>(i + 1);
            const IniLine& l = lines_[i];
            // Lines that are no setting are named by number alone. A head is reported only when no
            // setting reads its section, and that section's keys are then not named one by one.
            if (l.kind == IniLine::Unread)
                unread.add(number, [number] { return QString::number(number); });
            else if (l.kind == IniLine::Head && !sectionRead(l.section))
                notRead_.add(number, [&] {
                    return QStringLiteral("line %1, the section [%2] and its keys")
                        .arg(QString::number(number), noticeName(l.section));
                });
            else if (l.kind == IniLine::Entry)
                entryLeftOut(l, names_[i], number);
        }
        if (!unread.isEmpty()) {
            const QString which = unread.cut()         ? QStringLiteral("lines %1, are")
                                  : unread.count() > 1 ? QStringLiteral("lines %1 are")
                                                       : QStringLiteral("line %1 is");
            // leftOut points at this box; a notRead_ box, if any, comes after it and takes the
            // index, so leftOut ends on the last of them.
            notices_.leftOut = notices_.texts.size();
            notices_.texts << QStringLiteral("In the settings file %1, %2 neither a [section], a key=value line nor a "
                                             "comment: left out.%3")
                                  .arg(file_, which.arg(unread.text(QStringLiteral(", "), QStringLiteral(" and "))),
                                       unread.seeAll());
        }
        if (!notRead_.isEmpty()) {
            notices_.leftOut = notices_.texts.size();
            notices_.texts << QStringLiteral("In the settings file %1, these lines are left out, as the program reads "
                                             "no such setting: %2.%3 Check each name and the section it is under.")
                                  .arg(file_, listed(notRead_), notRead_.seeAll());
        }
        // Repeated keys do not move leftOut: the key they set is still set, so no added key stands
        // in for them.
        if (!again_.isEmpty())
            notices_.texts << QStringLiteral("In the settings file %1, these lines set a key again and are left out: "
                                             "%2.%3 The first line of a key stands, as Windows reads it: remove the "
                                             "line that is not meant.")
                                  .arg(file_, listed(again_), again_.seeAll());
    }

    // A missing key leaves `value` as it is. A value with a control character also leaves it, with
    // a notice naming the line. An empty written value is taken as empty.
    void text(const char* key, QString& value)
    {
        if (const auto w = found(key, value); w && !hasControl(w->value()))
            value = w->value();
        else if (w)
            unusable(key, *w, QStringLiteral("holds a control character"), QStringLiteral("the built-in value"));
    }

    // Unlike text, a control character does not fall back on the built-in password; it empties the
    // key and records a refusal naming the line, so the built-in password never serves a file that
    // writes one.
    void password()
    {
        const char* key = "database/password";
        const auto w = found(key, s_.dbPassword);
        if (!w)
            return;
        const QString written = w->value();
        s_.dbPassword = hasControl(written) ? QString() : written;
        if (hasControl(written))
            s_.dbPasswordRefusal = QStringLiteral("The database password in %1, [database] password (line %2), holds "
                                                  "a control character, which no password can hold: no database is "
                                                  "built or opened with it. Write the password there again and try again.")
                                       .arg(file_)
                                       .arg(w->line);
    }

    // Controls are checked over all items joined, so one bad item rejects the whole list. An empty
    // written list replaces the built-in one with an empty list.
    void list(const char* key, QStringList& value)
    {
        const auto w = found(key, value);
        if (!w)
            return;
        const QStringList items = settingsList(w->raw);
        if (hasControl(items.join(QString())))
            unusable(key, *w, QStringLiteral("holds a control character"), QStringLiteral("the built-in list"));
        else
            value = items;
    }

    // toInt alone would take a sign ("+21"), so every character must also be a digit. "21" and
    // "021" give 21; "0", "70000" and "" are refused, and the notice names the current value as
    // the one used.
    void port(const char* key, int& value)
    {
        const auto w = found(key, value);
        if (!w)
            return;
        const QString written = w->value();
        bool ok = false;
        const int port = written.toInt(&ok);
        const bool digits = !written.isEmpty() &&
                            std::all_of(written.begin(), written.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digits && ok && port > 0 && port < 65536)
            value = port;
        else
            unusable(key, *w,
                     QStringLiteral("is \"%1\", which is not a port number from 1 to 65535").arg(noticeName(written)),
                     QString::number(value));
    }

    // A word in either list sets the flag to whether it is a yes, ignoring case, so "YES" and
    // "Off" count. Anything else keeps the current value, which the notice names as yes or no.
    void yesNo(const char* key, bool& value)
    {
        const auto w = found(key, value);
        if (!w)
            return;
        static const QStringList yes{"yes", "true", "on", "1"};
        static const QStringList no{"no", "false", "off", "0"};
        const QString written = w->value();
        if (yes.contains(written, Qt::CaseInsensitive) || no.contains(written, Qt::CaseInsensitive))
            value = yes.contains(written, Qt::CaseInsensitive);
        else
            unusable(key, *w,
                     QStringLiteral("is \"%1\", which is neither yes nor no (yes/no, true/false, on/off or 1/0)")
                         .arg(noticeName(written)),
                     value ? QStringLiteral("yes") : QStringLiteral("no"));
    }

private:
    // Case-folding each part through iniName makes "[FTP] Port" and "[ftp] port" one key.
    static QString nameOf(const QString& section, const QString& key)
    {
        return iniName(section) + QLatin1Char('/') + iniName(key);
    }

    bool sectionRead(const QString& section) const
    {
        return readSections_.contains(iniName(section));
    }

    // Sorts a key line that no setting took. A later line of a read key goes to again_, citing the
    // first line. A key outside any section, or in a read section, goes to notRead_. A key of an
    // unread section is covered by its head.
    void entryLeftOut(const IniLine& l, const QString& name, int number)
    {
        if (read_.contains(name)) {
            // The first line of a read key is the one taken, so only its other lines are repeats.
            if (const int first = values_.value(name).line; first != number)
                again_.add(number, [&] {
                    return QStringLiteral("line %1, [%2] %3 (first on line %4)")
                        .arg(QString::number(number), noticeName(l.section), noticeName(l.key),
                             QString::number(first));
                });
        } else if (l.section.isEmpty()) {
            notRead_.add(number, [&] {
                return QStringLiteral("line %1, %2 outside any section")
                    .arg(QString::number(number), noticeName(l.key));
            });
        } else if (sectionRead(l.section)) {
            notRead_.add(number, [&] {
                return QStringLiteral("line %1, [%2] %3").arg(QString::number(number), noticeName(l.section),
                                                              noticeName(l.key));
            });
        } // a key of a section the program does not read is said with its head
    }

    // The key as the file writes it; a missing one goes to `missing` with its built-in value.
    template <typename T>
    std::optional<Written> found(const char* key, const T& builtIn)
    {
        // Marks the key and its section as read before looking it up, even when the key is
        // missing, so the section's other keys are reported as unknown keys rather than as an
        // unknown section.
        const auto [section, k] = sectionAndKey(key);
        const QString name = nameOf(section, k);
        read_.insert(name);
        readSections_.insert(iniName(section));
        const auto it = values_.constFind(name);
        if (it != values_.constEnd())
            return *it;
        // The value passed is what `missing` records for the key.
        missing_.add(key, builtIn);
        return std::nullopt;
    }

    // Names the section and key as the program spells them, not as the file does; `used` is the
    // value kept instead.
    void unusable(const char* key, const Written& w, const QString& why, const QString& used)
    {
        const auto [section, k] = sectionAndKey(key);
        notices_.texts << QStringLiteral("In the settings file %1, [%2] %3 (line %4) %5: %6 is used instead.")
                              .arg(file_, section, k)
                              .arg(w.line)
                              .arg(why, used);
    }

    QString file_;
    AppSettings& s_;
    SettingsText& missing_;
    SettingsNotices& notices_;
    QList<IniLine> lines_;
    QList<QString> names_;           // of each key's line, as values_ names it
    QHash<QString, Written> values_; // "section/key" case-folded -> the first line's value
    QSet<QString> read_;             // the keys read, as values_ names them
    QSet<QString> readSections_;     // their sections, case-folded
    NoticeLines notRead_;            // the lines of keys and sections the program does not read
    NoticeLines again_;              // the later lines of a key
};

} // namespace

// The password is read first and sayLeftOut runs last. A key read here without a Reader call is
// never marked read, so its line would be reported as left out.
void readSettings(const QList<IniLine>* lines, const QString& file, AppSettings& s, SettingsText& missing,
                  SettingsNotices& notices)
{
    Reader r(lines, file, s, missing, notices);
    r.password();
    r.text("ftp/anonymousPassword", s.anonymousFtpPassword);
    r.text("ftptest/server", s.testServer);
    r.text("ftptest/user", s.testUser);
    r.text("ftptest/password", s.testPassword);
    r.list("ftp/servers", s.serverList);
    r.port("ftp/port", s.ftpPort);
    r.text("commands/print", s.printCommand);
    r.text("commands/calculator", s.calculatorCommand);
    r.yesNo("dates/dayFirst", s.dayFirst);
    r.sayLeftOut();
}

} // namespace vantora
