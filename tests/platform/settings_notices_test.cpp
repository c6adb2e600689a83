// What the settings file's boxes say of the lines the program leaves out: the keys added in
// their place, a bounded list however many lines there are, and every character of a name seen.
#include "FileSizeLimit.h"
#include "QStringPrint.h"
#include "TempHome.h"
#include "platform/Settings.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace vantora;

namespace {

// Every key the program reads but the password, whose line is the one given.
QByteArray everyKeyBut(const QByteArray& passwordLine)
{
    return "[database]\n" + passwordLine + "\n" +
           "[ftp]\nanonymousPassword=anon1\nservers=a\nport=21\n[ftptest]\nserver=s\nuser=u\npassword=p\n"
           "[commands]\nprint=lp\ncalculator=c\n[dates]\ndayFirst=yes\n";
}

// The notices of one load of the file.
QStringList noticesOf(const QByteArray& file)
{
    test::TempHome home;
    home.write(QStringLiteral("Settings.ini"), file);
    (void)AppSettings::load();
    return AppSettings::takeNotices();
}

// The notice that holds `part`, or none.
QString noticeWith(const QStringList& notices, const QString& part)
{
    for (const QString& n : notices)
        if (n.contains(part))
            return n;
    return QString();
}

// What no notice may hold: a value of the file or a built-in value of a secret.
const QStringList kValues = {"mine", "tubrek", "drusk", "KELTAB", "vantest", "anon1"};

void expectNoValue(const QStringList& notices)
{
    for (const QString& value : kValues)
        EXPECT_FALSE(notices.join('\n').contains(value)) << value.toStdString();
}

} // namespace

// Where a line is left out and the file has no line for a key, the program uses the key's
// built-in value and adds it to the file: the box of the lines left out says which keys were
// added so, never what they hold, and says only that a key is used for now when it could not
// be added.
TEST(SettingsNotices, ALineLeftOutSaysWhichKeysWereAddedInItsPlace)
{
    const struct {
        const char* name;
        QByteArray file;
        QString leftOut;    // the line said left out: the box is the one that says it
        QStringList said;   // parts of that box
        QStringList unsaid; // never in it
        bool fullDisk = false;
    } cases[] = {
        {"a typo in the key", "[database]\npasword=mine\n", "line 2, [database] pasword",
         {"The file has no line for [database] password, [ftp] anonymousPassword, ",
          "so the built-in value of each is used and was added to the file"},
         {}},
        {"a typo in the section", "[databse]\npassword=mine\n", "line 1, the section [databse] and its keys",
         {"The file has no line for [database] password, ", "was added to the file"}, {}},
        {"a password before any section", "password=mine\n[ftp]\nport=2121\n", "line 1, password outside any section",
         {"The file has no line for [database] password, ", "was added to the file"}, {"[ftp] port"}},
        {"a password under [ftp]", "[ftp]\npassword=mine\n", "line 2, [ftp] password",
         {"The file has no line for [database] password, ", "was added to the file"}, {}},
        {"a password line without =", "[database]\npassword mine\n", "line 2 is neither",
         {"The file has no line for [database] password, ", "was added to the file"}, {}},
        {"only the password lacking", everyKeyBut("pasword=mine"), "line 2, [database] pasword",
         {"The file has no line for [database] password, so its built-in value is used and was added to the file",
          "If a line left out above was meant for it, correct that line and delete the line the program added."},
         {"[ftp] port", "each"}},
        {"only the password lacking, on a full disk", everyKeyBut("pasword=mine"), "line 2, [database] pasword",
         {"The file has no line for [database] password, so its built-in value is used for now."},
         {"added", "[ftp] port"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.write(QStringLiteral("Settings.ini"), c.file);
        {
            std::optional<test::FileSizeLimit> full;
            if (c.fullDisk)
                full.emplace(0);
            (void)AppSettings::load();
        }
        const QStringList notices = AppSettings::takeNotices();
        const QString box = noticeWith(notices, c.leftOut);
        if (box.isEmpty()) {
            ADD_FAILURE() << "no box says " << c.leftOut.toStdString() << ":\n"
                          << notices.join("\n---\n").toStdString();
            continue;
        }
        for (const QString& part : c.said)
            EXPECT_TRUE(box.contains(part)) << box.toStdString() << "\n  lacks: " << part.toStdString();
        const QString inTheirPlace = box.section(QStringLiteral("\n\n"), 1);
        for (const QString& part : c.unsaid)
            EXPECT_FALSE(inTheirPlace.contains(part)) << box.toStdString() << "\n  holds: " << part.toStdString();
        EXPECT_EQ(!noticeWith(notices, "could not be added").isEmpty(), c.fullDisk);
        expectNoValue(notices);
        (void)AppSettings::load();
        EXPECT_TRUE(AppSettings::takeNotices().isEmpty()) << "the lines are said once a run";
    }
}

// Keys added to a section above a line left out move it down: the box gives the number it has
// in the file as the start leaves it, where the clerk will look, and the next load of the run
// says nothing more of it.
TEST(SettingsNotices, ALineLeftOutIsSaidByItsNumberInTheFileAsWritten)
{
    test::TempHome home;
    home.write(QStringLiteral("Settings.ini"), "[ftp]\nport=21\n[database]\npasword=mine\n");
    (void)AppSettings::load();
    const QStringList notices = AppSettings::takeNotices();
    QFile file(home.path(QStringLiteral("Settings.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    const qsizetype at = lines.indexOf(QByteArray("pasword=mine")) + 1;
    ASSERT_GT(at, 4) << "the keys were added above it";
    EXPECT_FALSE(noticeWith(notices, QStringLiteral("line %1, [database] pasword").arg(at)).isEmpty())
        << notices.join("\n---\n").toStdString();
    EXPECT_TRUE(noticeWith(notices, QStringLiteral("line 4, [database] pasword")).isEmpty());
    (void)AppSettings::load();
    EXPECT_TRUE(AppSettings::takeNotices().isEmpty()) << "the line is said once a run";
}

namespace {

// The text, then `count` lines that `line` makes from their index.
QByteArray withLines(QByteArray text, int count, const std::function<QByteArray(int)>& line)
{
    for (int i = 0; i < count; ++i)
        text += line(i);
    return text;
}

} // namespace

// However many lines are left out, a box names the first few, counts the others with the lines
// they lie between and says how to see them; a long name is cut. So the box stays a box a
// clerk can read, and a file of 100,000 such lines comes to the first window at once.
TEST(SettingsNotices, ManyLinesLeftOutAreCountedNotListed)
{
    const auto key = [](int i) { return "k" + QByteArray::number(i) + "=v\n"; };
    const struct {
        const char* name;
        QByteArray file;
        QStringList said;   // parts of the one box that lists the lines
        QStringList unsaid; // never in it
    } cases[] = {
        {"240 keys the program does not read", withLines("[database]\npassword=mine\n", 240, key),
         {"line 3, [database] k0; ", "; line 7, [database] k4; and 235 more lines, from line 8 to line 242. Open "
                                     "the file in a text editor to see them all."},
         {"k5"}},
        {"100,000 of them, 0.9 MB", withLines("[database]\npassword=mine\n", 100000, key),
         {"line 3, [database] k0; ", "; line 7, [database] k4; and 99995 more lines, from line 8 to line 100002."},
         {"k5"}},
        {"seven of them: five named, two counted", withLines("[database]\npassword=mine\n", 7, key),
         {"; line 7, [database] k4; and 2 more lines, from line 8 to line 9."}, {"k5", "k6"}},
        {"240 lines that are no setting",
         withLines("[database]\npassword=mine\n", 240, [](int i) { return "xyzzy" + QByteArray::number(i) + "\n"; }),
         {"lines 3, 4, 5, 6, 7, and 235 more lines, from line 8 to line 242, are neither",
          "Open the file in a text editor to see them all."},
         {"xyzzy"}},
        {"240 lines setting a key again",
         withLines("[database]\npassword=mine\n", 240, [](int) { return QByteArray("password=mine\n"); }),
         {"line 3, [database] password (first on line 2); ", "and 235 more lines, from line 8 to line 242.",
          "Open the file"},
         {"line 8,"}},
        {"240 sections the program does not read",
         withLines("[database]\npassword=mine\n", 240, [](int i) { return "[s" + QByteArray::number(i) + "]\nk=v\n"; }),
         {"line 3, the section [s0] and its keys; ", "and 235 more lines, from line 13 to line 481.",
          "Open the file"},
         {"[s5]"}},
        {"a name of 5,000 letters", "[database]\npassword=mine\n" + QByteArray(5000, 'n') + "=v\n",
         {"line 3, [database] " + QString(60, 'n') + QChar(0x2026) + ". Check"}, {QString(61, 'n')}},
        {"a port of 5,000 figures", "[ftp]\nport=" + QByteArray(5000, '9') + "\n",
         {"[ftp] port (line 2) is \"" + QString(60, '9') + QChar(0x2026) + "\""}, {QString(61, '9')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList notices = noticesOf(c.file);
        const QString box = noticeWith(notices, c.said.value(0));
        if (box.isEmpty()) {
            ADD_FAILURE() << "no box says " << c.said.value(0).toStdString() << ":\n"
                          << notices.join("\n---\n").left(2000).toStdString();
            continue;
        }
        for (const QString& part : c.said)
            EXPECT_TRUE(box.contains(part)) << box.left(2000).toStdString() << "\n  lacks: " << part.toStdString();
        for (const QString& part : c.unsaid)
            EXPECT_FALSE(box.contains(part)) << box.left(2000).toStdString() << "\n  holds: " << part.toStdString();
        for (const QString& n : notices)
            EXPECT_LT(n.size(), 1500) << n.left(2000).toStdString();
        expectNoValue(notices);
    }
}

// A character that cannot be seen is shown by its code point wherever a name or a written
// value of the file is said, with what such a code stands for: a name that looks right but
// holds one is told from the right one. Other letters stay as they are.
TEST(SettingsNotices, AnInvisibleCharacterIsShownByItsCode)
{
    const struct {
        const char* name;
        QByteArray file;
        QString said;
    } cases[] = {
        {"a byte-order mark in the middle of the file, before password=",
         "[ftp]\nport=2121\n[database]\n\xEF\xBB\xBFpassword=mine\n", "line 6, [database] <U+FEFF>password"},
        {"a zero-width space", "[database]\npass\xE2\x80\x8Bword=mine\n", "[database] pass<U+200B>word"},
        {"a no-break space before =", "[database]\npassword\xC2\xA0=mine\n", "[database] password<U+00A0>."},
        {"a Windows-1252 no-break space", "[database]\r\npass\xA0word=mine\r\n", "[database] pass<U+00A0>word"},
        {"a soft hyphen", "[database]\npass\xC2\xADword=mine\n", "[database] pass<U+00AD>word"},
        {"a direction mark in a section's head", "[data\xE2\x80\x8E" "base]\npassword=mine\n",
         "the section [data<U+200E>base]"},
        {"a word joiner in a key outside any section", "\xE2\x81\xA0password=mine\n",
         "line 1, <U+2060>password outside any section"},
        {"a tab within a name", "[database]\npass\tword=mine\n", "[database] pass<U+0009>word"},
        {"a control character", "[database]\npass\x01word=mine\n", "[database] pass<U+0001>word"},
        {"a Windows-1252 byte the code page lacks", "[database]\npass\x81word=mine\n", "[database] pass<U+0081>word"},
        {"an ideographic space", "[database]\npass\xE3\x80\x80word=mine\n", "[database] pass<U+3000>word"},
        {"a line separator", "[database]\npass\xE2\x80\xA8word=mine\n", "[database] pass<U+2028>word"},
        {"a variation selector", "[database]\npassword\xEF\xB8\x8F=mine\n", "[database] password<U+FE0F>."},
        {"a Hangul filler", "[database]\npass\xE3\x85\xA4word=mine\n", "[database] pass<U+3164>word"},
        {"a tag character beyond U+FFFF", "[database]\npass\xF3\xA0\x81\x81word=mine\n",
         "[database] pass<U+E0041>word"},
        {"a letter with an accent stays as it is", "[database]\ncaf\xC3\xA9\xE2\x80\x8B=mine\n",
         "[database] caf\u00e9<U+200B>."},
        {"in a port that cannot be used", "[ftp]\nport=2121\xE2\x80\x8B\n", "is \"2121<U+200B>\", which is not a port"},
        {"in a yes/no that cannot be used", "[dates]\ndayFirst=yes\xE2\x80\x8B\n",
         "is \"yes<U+200B>\", which is neither yes nor no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList notices = noticesOf(c.file);
        const QString box = noticeWith(notices, c.said);
        if (box.isEmpty()) {
            ADD_FAILURE() << "no box says " << c.said.toStdString() << ":\n"
                          << notices.join("\n---\n").toStdString();
            continue;
        }
        EXPECT_TRUE(box.contains("A <U+...> above stands for a character that is in the file but cannot be seen"))
            << box.toStdString();
        for (const QString& n : notices) {
            for (const QChar ch : n)
                EXPECT_TRUE(ch == u'\n' || ch == u' ' || ch.isPrint()) << n.toStdString();
        }
        expectNoValue(notices);
    }
}
