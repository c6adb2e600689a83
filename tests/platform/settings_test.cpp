#include "ExpectedFile.h"
#include "FileSizeLimit.h"
#include "QStringPrint.h"
#include "SpecialFiles.h"
#include "TempHome.h"
#include "platform/Settings.h"
#include "platform/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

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

// How many lines of the text head the section `name` ("[ftp]", " [ftp] ").
int headsOf(const QByteArray& text, const QByteArray& name)
{
    int n = 0;
    for (const QByteArray& line : text.split('\n'))
        n += line.trimmed() == '[' + name + ']';
    return n;
}

// The lines of a text, each without its end (LF or CR LF).
QByteArrayList linesOf(const QByteArray& text)
{
    QByteArrayList lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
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

} // namespace

// The keys the program adds go into the sections the file already has: each head stays one,
// the user's lines keep their place, and every key reads back.
TEST(Settings, MissingKeysGoIntoTheSectionsTheFileHas)
{
    const struct {
        const char* name;
        QByteArray file;
        QByteArrayList heads; // as the file has them, each to be there once
    } cases[] = {
        {"[ftp] only", "[ftp]\nport=2121\n", {"ftp"}},
        {"[ftp] and [commands] as the demo writes them",
         "\n[ftp]\nport=2121\n\n[commands]\nprint=\"\\\"/demo/printer.sh\\\" \\\"/demo/out\\\"\"\n",
         {"ftp", "commands"}},
        {"comments, a last line without its end, CR LF",
         "; the head office\r\n[ftp]\r\nport=2121\r\n\r\n; printing\r\n[commands]\r\nprint=lpr", {"ftp", "commands"}},
        {"a head in other letter case, another section to QSettings", "[FTP]\nport=2121\n", {"FTP"}},
        {"no sections", "; settings of the branch\n", {}},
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
        if (c.file.contains("\r\n")) {
            EXPECT_EQ(written.count("\r\n"), written.count('\n')) << "every added line ends as the file's do";
        }
        QSettings ini(AppSettings::path(), QSettings::IniFormat);
        EXPECT_EQ(ini.status(), QSettings::NoError);
        for (const char* key : keys)
            EXPECT_TRUE(ini.contains(QLatin1String(key))) << key;
        if (c.heads.contains("ftp")) {
            EXPECT_EQ(AppSettings::load().ftpPort, 2121);
        }
        // Complete now: never written again.
        EXPECT_EQ(test::fileBytes(AppSettings::path()), written);
    }
}

// A file that is not in the settings format, or far too large for one, is said, kept beside as
// Settings.ini.bad, and the built-in settings take its place.
TEST(Settings, AMalformedFileIsSaidAndKeptBesideTheDefaults)
{
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919) % 251);
    const QByteArray tooLarge = QByteArray("[ftp]\nport=2121\n") + QByteArray(2 << 20, ';');
    for (const QByteArray& bad : {garbage, tooLarge}) {
        test::TempHome home;
        home.write("Settings.ini", bad);
        const AppSettings s = AppSettings::load();
        EXPECT_EQ(s.dbPassword, "tubrek");
        EXPECT_EQ(s.ftpPort, 21);
        const QStringList notices = AppSettings::takeNotices();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(AppSettings::path())) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(AppSettings::path() + ".bad")) << notices[0].toStdString();
        EXPECT_EQ(test::fileBytes(AppSettings::path() + ".bad"), bad);
        QSettings ini(AppSettings::path(), QSettings::IniFormat);
        EXPECT_EQ(ini.status(), QSettings::NoError);
        EXPECT_EQ(ini.value("database/password").toString(), "tubrek");
        EXPECT_TRUE(AppSettings::load().dbPassword == "tubrek");
        EXPECT_TRUE(AppSettings::takeNotices().isEmpty());
    }
}

// A malformed file on a full disk is still set aside, but the defaults cannot be written in
// its place: the notice says the built-in settings serve this run and nothing was written.
TEST(Settings, AMalformedFileOnAFullDiskSaysNothingWasWritten)
{
    test::TempHome home;
    const QByteArray bad("\x01\x02 not settings \xff\xfe");
    home.write("Settings.ini", bad);
    {
        test::FileSizeLimit fullDisk(0);
        EXPECT_EQ(AppSettings::load().dbPassword, "tubrek");
    }
    const QStringList notices = AppSettings::takeNotices();
    ASSERT_EQ(notices.size(), 1);
    const QString& n = notices[0];
    for (const QString& part : {AppSettings::path() + ".bad", QStringLiteral("The built-in settings are used for this run"),
                                QStringLiteral("nothing was written"), test::FileSizeLimit::reason()})
        EXPECT_TRUE(n.contains(part)) << n.toStdString() << "\n  lacks: " << part.toStdString();
    EXPECT_FALSE(n.contains("were written")) << n.toStdString();
    EXPECT_FALSE(QFile::exists(AppSettings::path()));
    EXPECT_EQ(test::fileBytes(AppSettings::path() + ".bad"), bad);
}

// Settings.ini that is a pipe, or a link to a folder or a device, is never waited on nor
// written: the built-in settings are used and the reason is said.
TEST(Settings, AFileThatIsNotPlainIsSaidAndLeftAlone)
{
    const struct {
        const char* name;
        QString kind;
    } cases[] = {{"pipe", "pipe"}, {"link to a folder", "folder"}, {"link to a device", "device"}};
    for (const auto& c : cases) {
        test::TempHome home;
        std::optional<test::StuckFifo> fifo;
        if (c.kind == "pipe")
            ASSERT_TRUE(fifo.emplace(AppSettings::path()).made());
        else
            ASSERT_TRUE(QFile::link(c.kind == "folder" ? home.data() : test::nullDevice(home.root()), AppSettings::path()));
        const AppSettings s = AppSettings::load();
        EXPECT_EQ(s.dbPassword, "tubrek") << c.name;
        if (fifo) {
            EXPECT_FALSE(fifo->blocked()) << c.name;
        }
        const QStringList notices = AppSettings::takeNotices();
        ASSERT_EQ(notices.size(), 1) << c.name;
        EXPECT_TRUE(notices[0].contains(AppSettings::path())) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(c.kind)) << notices[0].toStdString();
        EXPECT_FALSE(QFile::exists(AppSettings::path() + ".bad")) << c.name;
        EXPECT_TRUE(QDir(home.data()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name;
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

TEST(SettingsText, WhatPassesForASettingsFile)
{
    const struct {
        QByteArray text;
        bool settings;
    } cases[] = {
        {"", true},
        {"[ftp]\r\nport=21\r\n; a note\r\n# another\r\n\r\nservers=a, b\r\n", true},
        {"[commands]\nprint=lp \\\n  -o raw\n", true},
        {"this is not\na settings file\n", false},
        {"[ftp]\nport=21\n=nameless\n", false},
        {"[ftp]\nport=2\x01" "1\n", false},
        {"[ftp]\nname=\xff\xfe\n", false},
        {"[text]\nname=D\xc3\xa9j\xc3\xa0\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLikeSettings(c.text), c.settings) << c.text.toStdString();
}

// The defaults as written read back as the same values.
TEST(SettingsText, TextsReadBackAsWritten)
{
    test::TempHome home;
    SettingsText text;
    text.add("a/plain", QStringLiteral("lp -o raw"));
    text.add("a/comma", QStringLiteral("x, y"));
    text.add("b/quoted", QStringLiteral(" \"q\" \\ ; = "));
    text.add("a/list", QStringList{"one", "t,wo"});
    text.add("b/number", 21);
    text.add("b/yes", true);
    home.write("t.ini", text.addedTo("[a]\nkept=1"));
    QSettings ini(home.path("t.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("a/kept").toString(), "1");
    EXPECT_EQ(ini.value("a/plain").toString(), "lp -o raw");
    EXPECT_EQ(ini.value("a/comma").toString(), "x, y");
    EXPECT_EQ(ini.value("b/quoted").toString(), " \"q\" \\ ; = ");
    EXPECT_EQ(ini.value("a/list").toStringList(), (QStringList{"one", "t,wo"}));
    EXPECT_EQ(ini.value("b/number").toInt(), 21);
    EXPECT_EQ(ini.value("b/yes").toBool(), true);
}

// Texts QSettings would take for something else, written by the one escaper the version record
// also uses: each reads back as the text it was.
TEST(SettingsText, AwkwardTextsReadBackAsWritten)
{
    test::TempHome home;
    const QStringList texts{"@Variant(x)", "", "tab\there", "line\nbreak", "x=y", " lead", "trail ", "\\server\\share"};
    SettingsText text;
    QList<QByteArray> keys;
    for (int i = 0; i < texts.size(); ++i)
        keys.append("s/k" + QByteArray::number(i));
    for (int i = 0; i < texts.size(); ++i)
        text.add(keys[i].constData(), texts[i]);
    text.add("s/list", texts);
    home.write("t.ini", text.text());
    QSettings ini(home.path("t.ini"), QSettings::IniFormat);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(ini.value(QString::fromLatin1(keys[i])).toString(), texts[i]) << i;
    EXPECT_EQ(ini.value("s/list").toStringList(), texts);

    // And as Settings.ini, which the program reads as written: the same texts again.
    for (const QString& t : texts + QStringList{"@@x", "\"quoted\"", "a,b", "a;b", "D\u00e9j\u00e0", "end\\"}) {
        SCOPED_TRACE(t.toStdString());
        SettingsText settings;
        settings.add("database/password", t);
        settings.add("ftp/servers", QStringList{t, "b"});
        home.write("Settings.ini", settings.text());
        const AppSettings s = AppSettings::load();
        EXPECT_EQ(s.dbPassword, t);
        EXPECT_EQ(s.serverList, (QStringList{t, "b"}));
    }
}

// A text value is the text after "=" as it is written, blanks at its ends aside: a comma, a
// leading "@", a ";" or a backslash is part of it. In double quotes, the program's own form, it
// is the text within them with the escapes undone.
TEST(Settings, ATextIsReadAsItIsWritten)
{
    const QByteArray longPassword(5000, 'k');
    const struct {
        const char* name;
        QByteArray line; // under its section
        const char* key;
        QString text;
    } cases[] = {
        {"a comma", "[database]\npassword=a,b", "database/password", "a,b"},
        {"a blank and a comma", "[database]\npassword=a b,c", "database/password", "a b,c"},
        {"an @ first", "[database]\npassword=@home", "database/password", "@home"},
        {"QSettings' empty value", "[database]\npassword=@Invalid()", "database/password", "@Invalid()"},
        {"a semicolon", "[database]\npassword=pass;word", "database/password", "pass;word"},
        {"backslashes", "[database]\npassword=a\\b\\\\c\\n", "database/password", "a\\b\\\\c\\n"},
        {"quotes", "[database]\npassword=\"s3cret, with a comma\"", "database/password", "s3cret, with a comma"},
        {"quotes with the escapes the program writes", "[database]\npassword=\"@@a \\\"q\\\" \\\\ \\t;=, \"",
         "database/password", "@a \"q\" \\ \t;=, "},
        {"quotes in the middle", "[database]\npassword=a\"b\"c", "database/password", "a\"b\"c"},
        {"empty", "[database]\npassword=", "database/password", ""},
        {"5,000 letters", "[database]\npassword=" + longPassword, "database/password",
         QString::fromLatin1(longPassword)},
        {"blanks at the ends", "[database]\npassword= \t two words \t", "database/password", "two words"},
        {"blanks at the ends, CR LF", "[database]\r\npassword=  s3cret  \r\n", "database/password", "s3cret"},
        {"a print command with commas", "[commands]\nprint=lp -o media=A4,fit-to-page -o raw", "commands/print",
         "lp -o media=A4,fit-to-page -o raw"},
        {"a calculator with a comma", "[commands]\ncalculator=qalculate-gtk --title=a,b", "commands/calculator",
         "qalculate-gtk --title=a,b"},
        {"a backslash at the end, then the next section", "[database]\npassword=abc\\\n[ftp]\nport=2121\n",
         "database/password", "abc\\"},
        {"a backslash at the end of a command", "[commands]\nprint=lp \\\n  -o raw\n", "commands/print", "lp \\"},
        {"the later of two lines", "[commands]\nprint=lp\n[commands]\nprint=lpr\n", "commands/print", "lpr"},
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
        EXPECT_TRUE(AppSettings::takeNotices().isEmpty());
    }
}

// The server list stays a list, split at the commas outside quotes, each item as it is
// written; numbers and booleans read as they always did.
TEST(Settings, TheServerListSplitsAtCommasAndNumbersAndBooleansReadAsBefore)
{
    const struct {
        QByteArray file;
        QStringList servers;
        int port;
        bool dayFirst;
    } cases[] = {
        {"[ftp]\nservers=a, b,c\nport=2121\n[dates]\ndayFirst=false\n", {"a", "b", "c"}, 2121, false},
        {"[ftp]\nservers=\"x, y\", \"q\\\"\" , z\nport=\"2121\"\n[dates]\ndayFirst=0\n", {"x, y", "q\"", "z"}, 2121,
         false},
        {"[ftp]\nservers=one\nport= 21x\n[dates]\ndayFirst=FALSE\n", {"one"}, 21, false},
        {"[ftp]\nservers=a\\\nport=2121\n[dates]\ndayFirst=false\n", {"a\\"}, 2121, false},
        {"[ftp]\nservers=\nport=0\n[dates]\ndayFirst=true\n", {}, 21, true},
        {"[ftp]\nservers=a,\nport=65535\n[dates]\ndayFirst=no\n", {"a", ""}, 65535, true},
        {"[ftp]\nservers=ftp.a;b, @c, \\\\host\\x\nport=2121 \n", {"ftp.a;b", "@c", "\\\\host\\x"}, 2121, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.constData());
        test::TempHome home;
        home.write("Settings.ini", c.file);
        const AppSettings s = AppSettings::load();
        EXPECT_EQ(s.serverList, c.servers);
        EXPECT_EQ(s.ftpPort, c.port);
        EXPECT_EQ(s.dayFirst, c.dayFirst);
    }
}
