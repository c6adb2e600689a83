#include "platform/SettingsRead.h"

#include "platform/IniText.h"

#include <QHash>

#include <algorithm>

#include <optional>

namespace vantora {

namespace {

struct Written {
    QString raw;  // the text after "=", blanks at its ends dropped
    int line = 0; // from 1
    QString value() const { return settingsValue(raw); }
};

bool hasControl(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

QString numbered(const QList<int>& lines)
{
    QStringList n;
    for (int line : lines)
        n << QString::number(line);
    if (n.size() == 1)
        return QStringLiteral("line %1 is").arg(n[0]);
    const QString last = n.takeLast();
    return QStringLiteral("lines %1 and %2 are").arg(n.join(QStringLiteral(", ")), last);
}

class Reader {
public:
    Reader(const QString* text, const QString& file, AppSettings& s, SettingsText& missing, QStringList& notices)
        : file_(file), s_(s), missing_(missing), notices_(notices)
    {
        if (!text)
            return;
        const QList<IniLine> lines = iniLines(*text);
        QList<int> unread;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const IniLine& l = lines[i];
            if (l.kind == IniLine::Entry)
                values_.insert(nameOf(l.section, l.key), Written{l.value, static_cast<int>(i + 1)});
            else if (l.kind == IniLine::Unread)
                unread << static_cast<int>(i + 1);
        }
        if (!unread.isEmpty())
            notices_ << QStringLiteral("In the settings file %1, %2 neither a [section], a key=value line nor a "
                                       "comment: left out.")
                            .arg(file_, numbered(unread));
    }

    void text(const char* key, QString& value)
    {
        if (const auto w = found(key, value); w && !hasControl(w->value()))
            value = w->value();
        else if (w)
            unusable(key, *w, QStringLiteral("holds a control character"), QStringLiteral("the built-in value"));
    }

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
            unusable(key, *w, QStringLiteral("is \"%1\", which is not a port number from 1 to 65535").arg(written),
                     QString::number(value));
    }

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
                         .arg(written),
                     value ? QStringLiteral("yes") : QStringLiteral("no"));
    }

private:
    static QString nameOf(const QString& section, const QString& key)
    {
        return (section + QLatin1Char('/') + key).toCaseFolded();
    }

    // The key as the file writes it; a missing one goes to `missing` with its built-in value.
    template <typename T>
    std::optional<Written> found(const char* key, const T& builtIn)
    {
        const auto it = values_.constFind(QString::fromLatin1(key).toCaseFolded());
        if (it != values_.constEnd())
            return *it;
        missing_.add(key, builtIn);
        return std::nullopt;
    }

    void unusable(const char* key, const Written& w, const QString& why, const QString& used)
    {
        const QString k = QString::fromLatin1(key);
        const qsizetype slash = k.indexOf(QLatin1Char('/'));
        notices_ << QStringLiteral("In the settings file %1, [%2] %3 (line %4) %5: %6 is used instead.")
                        .arg(file_, k.left(slash), k.mid(slash + 1))
                        .arg(w.line)
                        .arg(why, used);
    }

    QString file_;
    AppSettings& s_;
    SettingsText& missing_;
    QStringList& notices_;
    QHash<QString, Written> values_; // "section/key" case-folded -> the later line's value
};

} // namespace

void readSettings(const QString* text, const QString& file, AppSettings& s, SettingsText& missing,
                  QStringList& notices)
{
    Reader r(text, file, s, missing, notices);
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
}

} // namespace vantora
