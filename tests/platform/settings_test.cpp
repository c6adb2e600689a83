#include "ExpectedFile.h"
#include "FileSizeLimit.h"
#include "QStringPrint.h"
#include "SpecialFiles.h"
#include "TempHome.h"
#include "platform/Settings.h"
#include "platform/IniText.h"
#include "platform/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>

using namespace vantora;

TEST(Settings, FirstLoadWritesTheDefaultsOwnerOnly)
{
    test::TempHome home;
    const AppSettings s = AppSettings::load();
    EXPECT_EQ(s.dbPassword, "tubrek");
    EXPECT_EQ(s.anonymousFtpPassword, "drusk");
    EXPECT_EQ(s.ftpPort, 21);
    EXPECT_EQ(s.printCommand, "lp -o raw");
    EXPECT_TRUE(s.dayFirst);
    EXPECT_EQ(s.serverList.size(), 4);
    ASSERT_TRUE(QFile::exists(AppSettings::path()));
    EXPECT_EQ(QFile::permissions(AppSettings::path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                          QFile::WriteOther),
              QFile::Permissions());
    QSettings ini(AppSettings::path(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("database/password").toString(), "tubrek");
}

TEST(Settings, ValuesInTheFileWinAndABadPortKeepsTheDefault)
{
    test::TempHome home;
    home.write("Settings.ini", "[database]\npassword=s3cret\n[ftp]\nport=70000\n[dates]\ndayFirst=false\n"
                               "[commands]\nprint=lpr -P branch\n");
    const AppSettings s = AppSettings::load();
    EXPECT_EQ(s.dbPassword, "s3cret");
    EXPECT_EQ(s.ftpPort, 21);
    EXPECT_FALSE(s.dayFirst);
    EXPECT_EQ(s.printCommand, "lpr -P branch");
    const QStringList notices = AppSettings::takeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("[ftp] port")) << notices[0].toStdString();

    home.write("Settings.ini", "[ftp]\nport=2121\n");
    EXPECT_EQ(AppSettings::load().ftpPort, 2121);
}

namespace {

struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    qint64 modifiedNs = 0;
    QFile::Permissions permissions;
    friend bool operator==(const FileState&, const FileState&) = default;
};

FileState stateOf(const QString& path)
{
    FileState s;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        s.bytes = f.readAll();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.inode = st.st_ino;
        s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    s.permissions = QFile::permissions(path);
    return s;
}

} // namespace

// A file that holds every key is read, never written: not even the file a link leads to has its
// permissions changed.
TEST(Settings, AFileWithEveryKeyIsLeftAsItIsAlsoThroughALink)
{
    test::TempHome home;
    QTemporaryDir elsewhere;
    (void)AppSettings::load();
    const QString target = elsewhere.filePath(QStringLiteral("shared.ini"));
    ASSERT_TRUE(QFile::rename(AppSettings::path(), target));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(target, AppSettings::path()));
    const FileState before = stateOf(target);
    EXPECT_EQ(AppSettings::load().dbPassword, "tubrek");
    EXPECT_EQ(AppSettings::load().ftpPort, 21);
    EXPECT_EQ(stateOf(target), before);
    EXPECT_TRUE(QFileInfo(AppSettings::path()).isSymLink());
    EXPECT_TRUE(AppSettings::takeNotices().isEmpty());
}

// A missing key is added to what the file holds; on a full disk the file stays whole and the
// values it holds are still used.
TEST(Settings, AMissingKeyIsAddedAndAFullDiskKeepsTheFileWhole)
{
    test::TempHome home;
    const QByteArray partial = "[database]\npassword=s3cret\n\n[commands]\nprint=lpr -P east\n";
    home.write("Settings.ini", partial);
    {
        test::FileSizeLimit fullDisk(0);
        const AppSettings s = AppSettings::load();
        EXPECT_EQ(s.dbPassword, "s3cret");
        EXPECT_EQ(s.ftpPort, 21);
    }
    EXPECT_EQ(test::fileBytes(AppSettings::path()), partial);
    const QStringList notices = AppSettings::takeNotices();
    ASSERT_EQ(notices.size(), 1) << notices.join("\n").toStdString();
    EXPECT_TRUE(notices[0].contains(AppSettings::path())) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(test::FileSizeLimit::reason())) << notices[0].toStdString();

    const AppSettings s = AppSettings::load();
    EXPECT_EQ(s.dbPassword, "s3cret");
    EXPECT_EQ(s.printCommand, "lpr -P east");
    QSettings ini(AppSettings::path(), QSettings::IniFormat);
    EXPECT_EQ(ini.status(), QSettings::NoError);
    EXPECT_EQ(ini.value("database/password").toString(), "s3cret");
    EXPECT_EQ(ini.value("commands/print").toString(), "lpr -P east");
    EXPECT_EQ(ini.value("ftp/port").toInt(), 21);
    EXPECT_EQ(ini.value("ftp/servers").toStringList(), AppSettings().serverList);
    EXPECT_EQ(ini.value("commands/calculator").toString(), "gnome-calculator");
    EXPECT_EQ(QFile::permissions(AppSettings::path()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_TRUE(AppSettings::takeNotices().isEmpty());
}

namespace {

// How many lines of the text head the section `name`, in any letter case ("[ftp]", " [FTP] ").
int headsOf(const QByteArray& text, const QByteArray& name)
{
    int n = 0;
    for (const IniLine& line : iniLines(iniDecoded(text)))
        n += line.kind == IniLine::Head && line.section.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0;
    return n;
}

// The lines of a text, each without its end (LF, CR LF or CR).
QByteArrayList linesOf(const QByteArray& text)
{
    QByteArrayList lines;
    for (QByteArray line : iniByteLines(text)) {
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines << line;
    }
    return lines;
}

// Whether every line of `before` is in `after`, in the same order.
bool keptInOrder(const QByteArray& before, const QByteArray& after)
{
    const QByteArrayList had = linesOf(before);
    qsizetype at = 0;
    for (const QByteArray& line : linesOf(after))
        if (at < had.size() && line == had[at])
            ++at;
    return at == had.size();
}

// How many lines of the text set `key` ("section/name", any letter case).
int linesSetting(const QByteArray& text, const QString& key)
{
    int n = 0;
    for (const IniLine& line : iniLines(iniDecoded(text)))
        n += line.kind == IniLine::Entry && (line.section + '/' + line.key).compare(key, Qt::CaseInsensitive) == 0;
    return n;
}

} // namespace

// The keys the program adds go into the sections the file has, found in any letter case: each
// head stays one, each key is set once, the user's lines keep their place and bytes, and the
// added lines end as the file's do and are written in the file's own encoding.
TEST(Settings, MissingKeysGoIntoTheSectionsTheFileHas)
{
    const struct {
        const char* name;
        QByteArray file;
        QByteArrayList heads; // as the file has them, each to be there once
        const char* eol;
    } cases[] = {
        {"[ftp] only", "[ftp]\nport=2121\n", {"ftp"}, "\n"},
        {"[ftp] and [commands] as the demo writes them",
         "\n[ftp]\nport=2121\n\n[commands]\nprint=\"\\\"/demo/printer.sh\\\" \\\"/demo/out\\\"\"\n",
         {"ftp", "commands"}, "\n"},
        {"comments, a last line without its end, CR LF",
         "; the head office\r\n[ftp]\r\nport=2121\r\n\r\n; printing\r\n[commands]\r\nprint=lpr", {"ftp", "commands"},
         "\r\n"},
        {"CR alone, as an older editor ends lines", "; the head office\r[ftp]\rport=2121\r[database]\rpassword=x\r",
         {"ftp", "database"}, "\r"},
        {"heads and keys in other letter case", "[FTP]\nPort=2121\n[Database]\nPASSWORD=x\n", {"FTP", "Database"}, "\n"},
        {"a byte-order mark", "\xEF\xBB\xBF[ftp]\nport=2121\n", {"ftp"}, "\n"},
        {"Windows-1252 text", "; caf\xE9 du coin\r\n[ftp]\r\nport=2121\r\n", {"ftp"}, "\r\n"},
    };
    const QByteArrayList ours = {"database", "ftp", "ftptest", "commands", "dates"};
    const char* keys[] = {"database/password", "ftp/anonymousPassword", "ftp/servers",      "ftp/port",
                          "ftptest/server",    "ftptest/user",          "ftptest/password", "commands/print",
                          "commands/calculator", "dates/dayFirst"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.write("Settings.ini", c.file);
        (void)AppSettings::load();
        EXPECT_TRUE(AppSettings::takeNotices().isEmpty());
        const QByteArray written = test::fileBytes(AppSettings::path());

        for (const QByteArray& head : ours + c.heads)
            EXPECT_EQ(headsOf(written, head), 1) << head.constData() << "\n" << written.constData();
        EXPECT_TRUE(keptInOrder(c.file, written)) << written.constData();
        const QByteArray eol(c.eol);
        EXPECT_EQ(written.count(eol), iniByteLines(written).size()) << "every line ends as the file's do";
        for (const char* key : keys)
            EXPECT_EQ(linesSetting(written, QLatin1String(key)), 1) << key;
        if (c.heads.contains("ftp") || c.heads.contains("FTP")) {
            EXPECT_EQ(AppSettings::load().ftpPort, 2121);
        }
        if (c.heads.contains("database") || c.heads.contains("Database")) {
            EXPECT_EQ(AppSettings::load().dbPassword, "x");
        }
        // Complete now: never written again.
        EXPECT_EQ(test::fileBytes(AppSettings::path()), written);
    }
}

namespace {

// A file that cannot be read as a settings file, made in place of Settings.ini.
struct Unreadable {
    const char* name;
    QString reason; // what the notice and the refusal say of it
    std::function<bool(const test::TempHome&, std::optional<test::StuckFifo>&)> make;
};

std::vector<Unreadable> unreadableFiles()
{
    auto bytes = [](QByteArray b) {
        return [b](const test::TempHome& home, std::optional<test::StuckFifo>&) {
            home.write("Settings.ini", b);
            return true;
        };
    };
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919) % 251);
    const QByteArray utf16("\xFF\xFE[\0d\0a\0t\0a\0b\0a\0s\0e\0]\0\r\0\n\0", 26);
    return {
        {"binary bytes", "NUL bytes", bytes(garbage)},
        {"saved as UTF-16", "NUL bytes", bytes(utf16)},
        {"larger than 1 MB", "1 MB", bytes(QByteArray("[database]\npassword=x\n") + QByteArray(2 << 20, ';'))},
        {"a pipe", "pipe",
         [](const test::TempHome&, std::optional<test::StuckFifo>& fifo) {
             return fifo.emplace(AppSettings::path()).made();
         }},
        {"a link to a folder", "folder",
         [](const test::TempHome& home, std::optional<test::StuckFifo>&) {
             return QFile::link(home.data(), AppSettings::path());
         }},
        {"a link to a device", "device",
         [](const test::TempHome& home, std::optional<test::StuckFifo>&) {
             return QFile::link(test::nullDevice(home.root()), AppSettings::path());
         }},
    };
}

} // namespace

// A file that cannot be read at start is said, left as it is and never waited on: the other
// settings are the built-in ones, but no database key stands in for the one it may hold.
TEST(Settings, AFileThatCannotBeReadIsSaidLeftAloneAndGivesNoKey)
{
    for (const Unreadable& c : unreadableFiles()) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        std::optional<test::StuckFifo> fifo;
        ASSERT_TRUE(c.make(home, fifo));
        const QByteArray before = QFileInfo(AppSettings::path()).isFile() && !fifo ? test::fileBytes(AppSettings::path())
                                                                                  : QByteArray();
        for (int load = 0; load < 2; ++load) {
            const AppSettings s = AppSettings::load();
            EXPECT_TRUE(s.dbPassword.isEmpty());
            EXPECT_TRUE(s.dbPasswordRefusal.contains(AppSettings::path())) << s.dbPasswordRefusal.toStdString();
            EXPECT_TRUE(s.dbPasswordRefusal.contains(c.reason)) << s.dbPasswordRefusal.toStdString();
            EXPECT_EQ(s.ftpPort, 21);
            EXPECT_EQ(s.printCommand, "lp -o raw");
            const QStringList notices = AppSettings::takeNotices();
            ASSERT_EQ(notices.size(), load == 0 ? 1 : 0) << "said once a run";
            if (load == 0) {
                EXPECT_TRUE(notices[0].contains(AppSettings::path())) << notices[0].toStdString();
                EXPECT_TRUE(notices[0].contains(c.reason)) << notices[0].toStdString();
            }
        }
        if (fifo) {
            EXPECT_FALSE(fifo->blocked());
        }
        if (!before.isEmpty()) {
            EXPECT_EQ(test::fileBytes(AppSettings::path()), before);
        }
        EXPECT_FALSE(QFile::exists(AppSettings::path() + ".bad"));
        EXPECT_TRUE(QDir(home.data()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// Once the file has been read, a file that cannot be read, none at all, or one that holds no
// settings never brings the built-in settings in: what was read serves, nothing is written, and
// the notice is shown at once by whoever shows them.
TEST(Settings, AFileThatCannotBeReadLaterGivesWhatWasReadBefore)
{
    std::vector<Unreadable> cases = unreadableFiles();
    cases.push_back({"gone", "gone", [](const test::TempHome&, std::optional<test::StuckFifo>&) { return true; }});
    cases.push_back({"another file's text", "no [section]",
                     [](const test::TempHome& home, std::optional<test::StuckFifo>&) {
                         home.write("Settings.ini", "precious text of another file\n");
                         return true;
                     }});
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.write("Settings.ini", "[Database]\nPassword=pa,ss word@1\n[ftp]\nport=2121\n");
        ASSERT_EQ(AppSettings::load().dbPassword, "pa,ss word@1");
        (void)AppSettings::takeNotices();
        QStringList shown;
        AppSettings::showNoticesWith([&](const QString& text) { shown << text; });
        std::optional<test::StuckFifo> fifo;
        ASSERT_TRUE(QFile::remove(AppSettings::path()));
        ASSERT_TRUE(c.make(home, fifo));

        const AppSettings s = AppSettings::load();
        AppSettings::showNoticesWith({});
        EXPECT_EQ(s.dbPassword, "pa,ss word@1");
        EXPECT_TRUE(s.dbPasswordRefusal.isEmpty());
        EXPECT_EQ(s.ftpPort, 2121);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(AppSettings::path())) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(c.reason)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("read before")) << shown[0].toStdString();
        EXPECT_TRUE(AppSettings::takeNotices().isEmpty());
        if (QString(c.name) == "gone") {
            EXPECT_FALSE(QFile::exists(AppSettings::path())) << "nothing written in place of the person's file";
        }
        if (QString(c.name) == "another file's text") {
            EXPECT_EQ(test::fileBytes(AppSettings::path()), "precious text of another file\n");
        }
    }
}

// Without a home of its own a test still has a settings folder apart from the user's, so that no
// run reads or rewrites the machine's own version record.
TEST(Settings, ATestNeverSeesTheUsersSettingsFolder)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_FALSE(qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    EXPECT_FALSE(folder.startsWith(QDir::homePath() + QStringLiteral("/.config"))) << folder.toStdString();
}

// Each line of a file as Windows reads it: a value is the rest of its line after the first
// "=", blanks at its ends dropped; any of the three line ends ends a line.
TEST(SettingsText, EachLineIsReadAsWindowsReadsIt)
{
    using K = IniLine::Kind;
    const struct {
        QString text;
        QList<K> kinds;
        QString lastKey, lastValue, lastSection;
    } cases[] = {
        {"", {}, "", "", ""},
        {"[ftp]\r\nport=21\r\n; a note\r\n# another\r\n\r\nservers=a, b\r\n",
         {K::Head, K::Entry, K::Comment, K::Comment, K::Blank, K::Entry}, "servers", "a, b", "ftp"},
        {"[ftp]\rport=21\rservers=x\r", {K::Head, K::Entry, K::Entry}, "servers", "x", "ftp"},
        {"[ftp]\nport=21\r\nservers=x\ry=z", {K::Head, K::Entry, K::Entry, K::Entry}, "y", "z", "ftp"},
        {"this is not\na settings file\n", {K::Unread, K::Unread}, "", "", ""},
        {"[ftp]\n=nameless\n  =\n", {K::Head, K::Unread, K::Unread}, "", "", "ftp"},
        {" [ Database ] ; the key\n\tPassword \t=  a = b ; c  \n", {K::Head, K::Entry}, "Password", "a = b ; c",
         "Database"},
        {"[x]\nk=\x0c" "v\x0c\n", {K::Head, K::Entry}, "k", "\x0c" "v\x0c", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QList<IniLine> lines = iniLines(c.text);
        QList<K> kinds;
        for (const IniLine& l : lines)
            kinds << l.kind;
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(iniByteLines(c.text.toUtf8()).size(), lines.size());
        if (!lines.isEmpty() && lines.last().kind == K::Entry) {
            EXPECT_EQ(lines.last().key, c.lastKey);
            EXPECT_EQ(lines.last().value, c.lastValue);
            EXPECT_EQ(lines.last().section, c.lastSection);
        }
    }
}

// What the program writes reads back as the same text, whatever it holds, into a file of
// either encoding or both: each added line is read on its own.
TEST(SettingsText, TextsReadBackAsWritten)
{
    test::TempHome home;
    const QStringList texts{"lp -o raw", "x, y", " \"q\" \\ ; = ", "@Variant(x)", "", "x=y", " lead", "trail ",
                            "\\server\\share", "@@x", "\"quoted\"", "\"a\" \"b\"", "a,b", "a;b", "D\u00e9j\u00e0",
                            "end\\", "\\\"", "\"", "\U0001F600 and \U00020BB7", "#x", ";x",
                            "\u00c3\u00a9 (UTF-8's bytes of \u00e9 in Windows-1252)", "\u20ac \u0153"};
    const struct {
        const char* name;
        QByteArray file;
        QString calculator;
    } files[] = {
        {"UTF-8, no line end at the end", "[commands]\ncalculator=kept", "kept"},
        {"Windows-1252", "[commands]\r\ncalculator=caf\xE9\r\n", "caf\u00e9"},
        {"a byte-order mark, then Windows-1252", "\xEF\xBB\xBF[commands]\ncalculator=caf\xE9\n", "caf\u00e9"},
        {"both", "[commands]\ncalculator=caf\xC3\xA9\n; r\xE9sum\xE9\n", "caf\u00e9"},
    };
    for (const auto& f : files) {
        for (const QString& t : texts) {
            SCOPED_TRACE(f.name + (": " + t.toStdString()));
            SettingsText settings;
            settings.add("database/password", t);
            settings.add("ftp/servers", QStringList{t, "b"});
            settings.add("ftp/port", 2121);
            settings.add("dates/dayFirst", false);
            const QByteArray written = settings.addedTo(f.file);
            EXPECT_TRUE(written.startsWith(f.file));
            home.write("Settings.ini", written);
            const AppSettings s = AppSettings::load();
            EXPECT_EQ(s.dbPassword, t);
            EXPECT_EQ(s.serverList, (QStringList{t, "b"}));
            EXPECT_EQ(s.ftpPort, 2121);
            EXPECT_FALSE(s.dayFirst);
            EXPECT_EQ(s.calculatorCommand, f.calculator);
            EXPECT_TRUE(AppSettings::takeNotices().isEmpty());
        }
    }
    // A Windows-1252 file stays one where the code page holds the text; a file with UTF-8 in it
    // gets UTF-8.
    SettingsText deja;
    deja.add("database/password", QStringLiteral("D\u00e9j\u00e0"));
    EXPECT_TRUE(deja.addedTo(files[1].file).contains("password=D\xE9j\xE0\r\n"));
    EXPECT_TRUE(deja.addedTo(files[3].file).contains("password=D\xC3\xA9j\xC3\xA0\n"));
}

// A text value is the text after "=" as it is written, blanks at its ends aside: a comma, a
// leading "@", a ";" or a backslash is part of it. Wholly in double quotes it is the text within
// them, where only \\ and \" are escapes. Names are found in any letter case, in a file of any
// line ends and either encoding.
TEST(Settings, ATextIsReadAsItIsWritten)
{
    const QByteArray longPassword(5000, 'k');
    const struct {
        const char* name;
        QByteArray line; // under its section
        const char* key;
        QString text;
        bool said = false; // a line that is no setting is said
    } cases[] = {
        {"a comma", "[database]\npassword=a,b", "database/password", "a,b"},
        {"a blank and a comma", "[database]\npassword=a b,c", "database/password", "a b,c"},
        {"an @ first", "[database]\npassword=@home", "database/password", "@home"},
        {"QSettings' empty value", "[database]\npassword=@Invalid()", "database/password", "@Invalid()"},
        {"a semicolon", "[database]\npassword=pass;word", "database/password", "pass;word"},
        {"a semicolon after it, as Windows reads it", "[database]\npassword=abc ;old", "database/password",
         "abc ;old"},
        {"an equals sign", "[database]\npassword=a=b", "database/password", "a=b"},
        {"backslashes", "[database]\npassword=a\\b\\\\c\\n", "database/password", "a\\b\\\\c\\n"},
        {"quotes", "[database]\npassword=\"s3cret, with a comma\"", "database/password", "s3cret, with a comma"},
        {"quotes with \\\\ and \\\"", "[database]\npassword=\"@@a \\\"q\\\" \\\\ \\t;=, \"", "database/password",
         "@@a \"q\" \\ \\t;=, "},
        {"a Windows path in quotes", "[database]\npassword=\"C:\\temp\\x\"", "database/password", "C:\\temp\\x"},
        {"a lone backslash in quotes", "[database]\npassword=\"pa\\ss\"", "database/password", "pa\\ss"},
        {"quotes in the middle", "[database]\npassword=a\"b\"c", "database/password", "a\"b\"c"},
        {"two quoted words", "[database]\npassword=\"a\" \"b\"", "database/password", "\"a\" \"b\""},
        {"empty", "[database]\npassword=", "database/password", ""},
        {"empty quotes", "[database]\npassword=\"\"", "database/password", ""},
        {"5,000 letters", "[database]\npassword=" + longPassword, "database/password",
         QString::fromLatin1(longPassword)},
        {"blanks at the ends", "[database]\npassword= \t two words \t", "database/password", "two words"},
        {"blanks at the ends, CR LF", "[database]\r\npassword=  s3cret  \r\n", "database/password", "s3cret"},
        {"CR alone", "[database]\rpassword=s3cret\r[ftp]\rport=2121\r", "database/password", "s3cret"},
        {"names in other letter case", "[Database]\nPassword=s3cret\n", "database/password", "s3cret"},
        {"a byte-order mark", "\xEF\xBB\xBF[database]\npassword=s3cret\n", "database/password", "s3cret"},
        {"a Windows-1252 letter in a comment", "; caf\xE9\n[database]\npassword=s3cret\n", "database/password",
         "s3cret"},
        {"a Windows-1252 password", "[database]\npassword=caf\xE9\n", "database/password", "caf\u00e9"},
        {"a UTF-8 password", "[database]\npassword=caf\xC3\xA9 \xF0\x9F\x98\x80\n", "database/password",
         "caf\u00e9 \U0001F600"},
        {"a print command with commas", "[commands]\nprint=lp -o media=A4,fit-to-page -o raw", "commands/print",
         "lp -o media=A4,fit-to-page -o raw"},
        {"a quoted program and quoted arguments", "[commands]\nprint=\"/opt/my printer/print\" \"--to=a b\"",
         "commands/print", "\"/opt/my printer/print\" \"--to=a b\""},
        {"the demo's print command", "[commands]\nprint=\"\\\"/demo/printer.sh\\\" \\\"/demo/out\\\"\"",
         "commands/print", "\"/demo/printer.sh\" \"/demo/out\""},
        {"a calculator with a comma", "[commands]\ncalculator=qalculate-gtk --title=a,b", "commands/calculator",
         "qalculate-gtk --title=a,b"},
        {"a backslash at the end, then the next section", "[database]\npassword=abc\\\n[ftp]\nport=2121\n",
         "database/password", "abc\\"},
        {"a backslash at the end of a command", "[commands]\nprint=lp \\\n  -o raw\n", "commands/print", "lp \\",
         true},
        {"the first of two lines", "[commands]\nprint=lp\n[commands]\nprint=lpr\n", "commands/print", "lp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.write("Settings.ini", c.line + "\n");
        const AppSettings s = AppSettings::load();
        const QString key = QString::fromLatin1(c.key);
        const QString read = key == "database/password" ? s.dbPassword
                             : key == "commands/print"  ? s.printCommand
                                                        : s.calculatorCommand;
        EXPECT_EQ(read, c.text);
        EXPECT_TRUE(s.dbPasswordRefusal.isEmpty());
        EXPECT_EQ(AppSettings::takeNotices().size(), c.said ? 1 : 0);
        EXPECT_EQ(linesSetting(test::fileBytes(AppSettings::path()), c.key), std::max(1, linesSetting(c.line, c.key)))
            << "no second line is added";
    }
}

// A value that cannot be used keeps the built-in one and is said by its key, with what is
// written and what is used instead; a password that cannot be one leaves no key at all. Lines
// that are none of a head, a key and a comment are said by number, never by what they hold.
// Numbers are those of the file as the start leaves it, the [ftp] keys it adds above included.
TEST(Settings, AValueThatCannotBeUsedIsSaidByItsKey)
{
    const struct {
        const char* name;
        QByteArray file;
        QStringList servers;
        int port;
        bool dayFirst;
        QStringList said; // parts of the one notice; none when empty
        const char* refusal = nullptr;
    } cases[] = {
        {"a list, a port and a yes/no", "[ftp]\nservers=a, b,c\nport=2121\n[dates]\ndayFirst=false\n", {"a", "b", "c"},
         2121, false, {}},
        {"items in quotes", "[ftp]\nservers=\"x, y\", \"q\\\"\" , z\nport=\"2121\"\n[dates]\ndayFirst=0\n",
         {"x, y", "q\"", "z"}, 2121, false, {}},
        {"an item that ends in a backslash", "[ftp]\nservers=a\\\nport=2121\n[dates]\ndayFirst=OFF\n", {"a\\"}, 2121,
         false, {}},
        {"an empty list", "[ftp]\nservers=\nport=65535\n[dates]\ndayFirst=Yes\n", {}, 65535, true, {}},
        {"an empty last item", "[ftp]\nservers=a,\nport=1\n[dates]\ndayFirst=no\n", {"a", ""}, 1, false, {}},
        {"items as written", "[ftp]\nservers=ftp.a;b, @c, \\\\host\\x\nport=2121 \n[dates]\ndayFirst=On\n",
         {"ftp.a;b", "@c", "\\\\host\\x"}, 2121, true, {}},
        {"a port with letters", "[ftp]\nservers=one\nport= 21x\n", {"one"}, 21, true,
         {"[ftp] port", "line 3", "\"21x\"", "21 is used"}},
        {"port 0", "[ftp]\nservers=one\nport=0\n", {"one"}, 21, true, {"[ftp] port", "\"0\"", "21 is used"}},
        {"port 70000", "[ftp]\nservers=one\nport=70000\n", {"one"}, 21, true, {"[ftp] port", "\"70000\""}},
        {"maybe", "[ftp]\nservers=one\n[dates]\ndayFirst=maybe\n", {"one"}, 21, true,
         {"[dates] dayFirst", "\"maybe\"", "yes is used"}},
        {"a comment after the value", "[ftp]\nservers=one\n[dates]\ndayFirst=false ; month first\n", {"one"}, 21,
         true, {"[dates] dayFirst", "\"false ; month first\"", "yes is used"}},
        {"a control character in a command", "[ftp]\nservers=one\n[commands]\nprint=lp\x01 -o raw\n", {"one"}, 21, true,
         {"[commands] print", "line 6", "control character", "the built-in value is used"}},
        {"a control character in the list", "[ftp]\nservers=one,t\x7fwo\n", AppSettings().serverList, 21, true,
         {"[ftp] servers", "control character"}},
        {"a line without =", "[ftp]\nservers=one\n[database]\npassword tubrek2\n\n; note\nthis too\n", {"one"}, 21,
         true, {"lines 6 and 9 are", "left out"}},
        {"a control character in the password", "[ftp]\nservers=one\n[database]\npassword=pa\x02ss\n", {"one"}, 21, true,
         {}, "line 6"},
        {"a NUL escape in quotes is no escape", "[ftp]\nservers=one\n[database]\npassword=\"pa\\0ss\"\n", {"one"}, 21,
         true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.write("Settings.ini", c.file);
        const AppSettings s = AppSettings::load();
        EXPECT_EQ(s.serverList, c.servers);
        EXPECT_EQ(s.ftpPort, c.port);
        EXPECT_EQ(s.dayFirst, c.dayFirst);
        const QStringList notices = AppSettings::takeNotices();
        ASSERT_EQ(notices.size(), c.said.isEmpty() ? 0 : 1) << notices.join("\n").toStdString();
        for (const QString& part : c.said + (c.said.isEmpty() ? QStringList() : QStringList{AppSettings::path()}))
            EXPECT_TRUE(notices[0].contains(part)) << notices[0].toStdString() << "\n  lacks: " << part.toStdString();
        if (!notices.isEmpty()) {
            EXPECT_FALSE(notices[0].contains("tubrek2")) << "a line is said by number, never what it holds";
        }
        if (c.refusal) {
            EXPECT_TRUE(s.dbPassword.isEmpty());
            for (const QString& part : {QString(c.refusal), AppSettings::path(), QStringLiteral("[database] password"),
                                        QStringLiteral("control character")})
                EXPECT_TRUE(s.dbPasswordRefusal.contains(part)) << s.dbPasswordRefusal.toStdString();
            EXPECT_FALSE(s.dbPasswordRefusal.contains("pa\x02ss"));
        } else {
            EXPECT_TRUE(s.dbPasswordRefusal.isEmpty());
        }
    }
}

namespace {

// Every notice of the last loads, one text.
QString allNotices()
{
    return AppSettings::takeNotices().join(QStringLiteral("\n"));
}

// The bytes with every `from` replaced by `to`.
QByteArray replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    return bytes.replace(from, to);
}

} // namespace

// Settings.ini as people edit it by hand: each line is read in its own encoding, of two lines for
// one key the first stands, and what the program does not read is said by line and name, never
// by what it holds (by its number in the file as the start leaves it). The password is exactly
// the one the file means, and a line the program adds never overrides one the person writes
// above it.
TEST(Settings, EachLineStandsOnItsOwnAndWhatIsLeftOutIsSaid)
{
    const struct {
        const char* name;
        QByteArray file;
        QString password;
        QStringList said;       // parts of the notices
        QByteArrayList unsaid;  // never in a notice: what lines hold
        QByteArray from, to;    // then the person changes the file so
        QString passwordAfter;  // and this is read
    } cases[] = {
        {"a byte-order mark and a Windows-1252 letter in a later comment",
         "\xEF\xBB\xBF[database]\r\npassword=pa,ss word@1\r\n; M\xFCller\r\n", "pa,ss word@1", {}, {"pa,ss"},
         "; M\xFCller\r\n", "", "pa,ss word@1"},
        {"a byte-order mark and a Windows-1252 password", "\xEF\xBB\xBF[database]\npassword=caf\xE9\n",
         "caf\u00e9", {}, {}, "", "", "caf\u00e9"},
        {"a UTF-8 password, then a line from a Windows-1252 console",
         "[database]\npassword=caf\xC3\xA9\xE2\x82\xAC\n; r\xE9sum\xE9\n", "caf\u00e9\u20ac", {}, {}, "", "",
         "caf\u00e9\u20ac"},
        {"password twice", "[database]\npassword=first one\npassword=second one\n", "first one",
         {"line 3, [database] password (first on line 2)", "The first line of a key stands"},
         {"first one", "second one"}, "", "", "first one"},
        {"[database] twice", "[database]\npassword=first one\n[ftp]\nport=2121\n[Database]\nPassword=second one\n",
         "first one", {"line 8, [Database] Password (first on line 2)"}, {"first one", "second one"}, "", "",
         "first one"},
        {"a typo in the key, then mended", "[database]\npasword=mine\n", "tubrek",
         {"line 2, [database] pasword", "reads no such setting"}, {"mine", "tubrek"}, "pasword=", "password=",
         "mine"},
        {"a password before any section", "password=mine\n[ftp]\nport=2121\n", "tubrek",
         {"line 1, password outside any section"}, {"mine", "tubrek"}, "", "", "tubrek"},
        {"a password under [ftp]", "[ftp]\npassword=mine\n", "tubrek", {"line 2, [ftp] password"},
         {"mine", "tubrek"}, "", "", "tubrek"},
        {"a section the program does not read", "[databse]\npassword=mine\n", "tubrek",
         {"line 1, the section [databse] and its keys"}, {"mine", "tubrek"}, "", "", "tubrek"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.write("Settings.ini", c.file);
        EXPECT_EQ(AppSettings::load().dbPassword, c.password);
        const QString said = allNotices();
        for (const QString& part : c.said)
            EXPECT_TRUE(said.contains(part)) << said.toStdString() << "\n  lacks: " << part.toStdString();
        if (c.said.isEmpty()) {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        }
        for (const QByteArray& value : c.unsaid)
            EXPECT_FALSE(said.contains(QString::fromUtf8(value))) << said.toStdString();
        const QByteArray written = test::fileBytes(AppSettings::path());
        EXPECT_TRUE(keptInOrder(c.file, written)) << "the person's lines stay as they are";
        EXPECT_EQ(linesSetting(written, "database/password"), std::max(1, linesSetting(c.file, "database/password")))
            << "a key the file sets is never added again\n" << written.constData();
        EXPECT_EQ(linesSetting(written, "ftp/port"), 1) << written.constData();

        home.write("Settings.ini", c.from.isEmpty() ? written : replaced(written, c.from, c.to));
        EXPECT_EQ(AppSettings::load().dbPassword, c.passwordAfter);
        EXPECT_FALSE(allNotices().contains(c.passwordAfter));
    }
}

// A file with text in it but no [section] and no key is not the program's settings (a link to
// another file, say): nothing is written into it, and the built-in settings serve with a notice
// naming it. A file with nothing in it but blanks is filled as a missing one is.
TEST(Settings, AFileWithoutAnySettingIsNotWrittenInto)
{
    const struct {
        const char* name;
        QByteArray text;
        bool link;
        bool filled;
    } cases[] = {
        {"a link to another file's text", "precious text of another file\n", true, false},
        {"text of another file", "precious text of another file", false, false},
        {"comments only", "; settings of the branch\r\n# to come\r\n", false, false},
        {"an empty file", "", false, true},
        {"blank lines", "\r\n \r\n", false, true},
        {"a byte-order mark alone", "\xEF\xBB\xBF", false, true},
        {"an empty file through a link", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        QTemporaryDir elsewhere;
        const QString target = c.link ? elsewhere.filePath("notes.txt") : AppSettings::path();
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        if (c.link) {
            ASSERT_TRUE(QFile::link(target, AppSettings::path()));
        }
        for (int load = 0; load < 2; ++load) {
            const AppSettings s = AppSettings::load();
            EXPECT_EQ(s.dbPassword, "tubrek");
            EXPECT_EQ(s.ftpPort, 21);
            EXPECT_TRUE(s.dbPasswordRefusal.isEmpty());
            const QStringList notices = AppSettings::takeNotices();
            ASSERT_EQ(notices.size(), load == 0 && !c.filled ? 1 : 0) << notices.join("\n").toStdString();
            if (!notices.isEmpty()) {
                EXPECT_TRUE(notices[0].contains(AppSettings::path())) << notices[0].toStdString();
                EXPECT_TRUE(notices[0].contains("built-in settings are used")) << notices[0].toStdString();
                EXPECT_TRUE(notices[0].contains("nothing was written")) << notices[0].toStdString();
                if (c.link) {
                    EXPECT_TRUE(notices[0].contains(target)) << notices[0].toStdString();
                }
            }
        }
        const QByteArray now = test::fileBytes(target);
        if (c.filled) {
            EXPECT_TRUE(now.startsWith(c.text));
            EXPECT_EQ(linesSetting(now, "database/password"), 1);
            EXPECT_EQ(linesSetting(now, "dates/dayFirst"), 1);
        } else {
            EXPECT_EQ(now, c.text);
        }
        EXPECT_EQ(QFileInfo(AppSettings::path()).isSymLink(), c.link);
    }
}
