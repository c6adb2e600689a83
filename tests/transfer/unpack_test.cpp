/*
 * Runs unpackArchive on real archives in a temporary home and checks what lands in DATA. A good
 * archive must land byte for byte, with only its .txt entries placed and other entries reported as
 * skipped. Every refusal, damaged entry, size cap, folder in the way or failed write must leave
 * DATA exactly as the snapshot taken before found it. Entries are staged in a hidden .unpack-
 * folder inside DATA and then moved in by placeFiles, which parks the files it replaces so a
 * failed move can put them back. A list of wanted files narrows the unpack to what a builder
 * reads, and staging folders left by a killed process are removed by removeLeftTemporaries or by
 * the next unpack.
 */
#include "FileSizeLimit.h"
#include "KilledMidway.h"
#include "TempHome.h"
#include "transfer/unpack/ArchiveUnpacker.h"
#include "transfer/unpack/PlaceFiles.h"
#include "unpack_ZipFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace vantora;
using namespace vantora::test;

namespace {

// Windows-1252 text with CR LF, as the head office writes it.
const QByteArray kAccounts = "012|ACME TRADERS|1500.50\r\n012|B\xc9RANGER & CO|-20.00\r\n";
// Each line is 19 bytes including its NUL, as the explicit length keeps it; 300 copies make 5700
// bytes, so the byte-exact check covers a zero byte and a high byte.
const QByteArray kClients = QByteArray("C001|\x80 FUND|\x00|end\r\n", 19).repeated(300);

QString zipIn(const TempHome& home, const char* name = "VANT012.zip")
{
    return home.data() + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

// An unpack killed while it writes leaves its staging folder in DATA; the next start removes it
// with what it holds, and DATA is as before.
TEST(Unpack, AnUnpackKilledMidwayLeavesNothingAfterTheNextStart)
{
    TempHome home;
    home.write("DATA/ACMFAS.txt", "old accounts");
    const QString zip = zipIn(home);
    // ACMFAS.txt is deflated with a regular-file mode of 0100644; BICLIENT.txt is stored
    // uncompressed with no mode, so both entry paths of the unpacker are written.
    ASSERT_FALSE(writeZip(zip, {{"ACMFAS.txt", kAccounts, false, ZIP_CM_DEFLATE, 0100644, false},
                                {"BICLIENT.txt", kClients, false, ZIP_CM_STORE, std::nullopt, false}})
                     .isEmpty());
    const auto entries = [&] { return QDir(home.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList before = entries();

    // killedMidway runs the lambda and reports whether it was killed; the kill is armed before
    // unpackArchive starts so it lands while files are being written.
    ASSERT_TRUE(killedMidway([&] {
        killAtWrite(2);
        unpackArchive(zip, home.data());
    }));
    const QStringList left = entries();
    ASSERT_EQ(left.size(), before.size() + 1) << left.join(' ').toStdString();
    // The staging folder's leading dot sorts it before the other names, so it is the first entry
    // listed.
    ASSERT_TRUE(left.first().startsWith(".unpack-")) << left.join(' ').toStdString();

    removeLeftTemporaries();
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(readAll(home.data() + "/ACMFAS.txt"), "old accounts");
    // Removing the staging folders also clears the list of recorded temporaries.
    EXPECT_EQ(recordedTemporaries(), QStringList());
}

TEST(Unpack, GoodArchiveLandsByteExactAndReplacesOtherCaseSpellings)
{
    TempHome home;
    // Two other-case spellings of ACMFAS.txt; both must go, so that only the archive's spelling
    // remains.
    home.write("DATA/acmfas.TXT", "old accounts");
    home.write("DATA/ACMFAS.TXT", "older accounts");
    home.write("DATA/KEEP.txt", "untouched");
    const QString zip = zipIn(home);
    ASSERT_FALSE(writeZip(zip, {
                                   {"ACMFAS.txt", kAccounts, false, ZIP_CM_DEFLATE, 0100644, false},
                                   {"BICLIENT.txt", kClients, false, ZIP_CM_STORE, std::nullopt, false},
                                   {"run.exe", "MZ\x90", false, ZIP_CM_DEFLATE, 0100755, false},
                                   {"sub", {}, true, ZIP_CM_DEFLATE, std::nullopt, false},
                               })
                     .isEmpty());

    const UnpackResult r = unpackArchive(zip, home.data());

    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.message.isEmpty());
    // Placed files are full paths in archive order; run.exe is skipped because it is not a .txt
    // file.
    EXPECT_EQ(r.files, QStringList({home.data() + "/ACMFAS.txt", home.data() + "/BICLIENT.txt"}));
    EXPECT_EQ(r.skipped, QStringList({"run.exe", "sub/"}));
    EXPECT_EQ(readAll(home.data() + "/ACMFAS.txt"), kAccounts);
    EXPECT_EQ(readAll(home.data() + "/BICLIENT.txt"), kClients);
    EXPECT_EQ(readAll(home.data() + "/KEEP.txt"), "untouched");
    EXPECT_FALSE(readAll(zip).isEmpty());  // the archive stays for the builder to remove
    // Only the unpacked spelling is left, so no case-insensitive reader finds a stale copy.
    EXPECT_EQ(QDir(home.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"ACMFAS.txt", "BICLIENT.txt", "KEEP.txt", "VANT012.zip"}));
    // ACMFAS.txt was stored with 0100644, which grants group and others read; the checks show that
    // a stored mode is not copied onto placed files.
    for (const QString& f : r.files) {
        const auto perms = QFileInfo(f).permissions();
        EXPECT_EQ(perms & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser), QFile::Permissions());
        EXPECT_EQ(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
    }
}

// Each archive below holds a good ACMFAS.txt ahead of its fault, so an unpacker that wrote as it
// went would leave traces.
struct Hostile {
    const char* label;
    // Writes the hostile archive and returns its bytes, or an empty array when the fixture itself
    // could not be made.
    std::function<QByteArray(const QString& zip)> make;
    // A substring of the refusal, so most cases check only the part that names the entry and its
    // problem.
    const char* message;
};

const ZipEntry kGood{"ACMFAS.txt", kAccounts, false, ZIP_CM_DEFLATE, std::nullopt, false};

ZipEntry plain(const QByteArray& name, const QByteArray& data = "x\r\n")
{
    return {name, data, false, ZIP_CM_DEFLATE, std::nullopt, false};
}

// Writes the archive with libzip, patches its bytes in memory and writes them back; an empty
// result, from either step, fails the fixture check in the test.
QByteArray patched(const QString& zip, const std::vector<ZipEntry>& entries,
                   const std::function<bool(QByteArray&)>& patch)
{
    QByteArray bytes = writeZip(zip, entries);
    if (bytes.isEmpty() || !patch(bytes))
        return {};
    writeBytes(zip, bytes);
    return bytes;
}

const QByteArray kBomb(100000, 'A');  // deflates to a few hundred bytes

// FolderPrefix puts its bad entry first, so a refusal is checked both before and after a good
// entry.
const Hostile kHostile[] = {
    {"ParentFolder", [](const QString& z) { return writeZip(z, {kGood, plain("../evil.txt")}); },
     "was refused: the entry \"../evil.txt\" names a folder or a drive."},
    {"AbsolutePath", [](const QString& z) { return writeZip(z, {kGood, plain("/etc/x.txt")}); },
     "the entry \"/etc/x.txt\" names a folder or a drive."},
    {"Backslash", [](const QString& z) { return writeZip(z, {kGood, plain("a\\b.txt")}); },
     "the entry \"a\\b.txt\" names a folder or a drive."},
    {"FolderPrefix", [](const QString& z) { return writeZip(z, {plain("x/ACMFAS.txt"), kGood}); },
     "the entry \"x/ACMFAS.txt\" names a folder or a drive."},
    {"DrivePrefix", [](const QString& z) { return writeZip(z, {kGood, plain("C:evil.txt")}); },
     "the entry \"C:evil.txt\" names a folder or a drive."},
    {"DotDot", [](const QString& z) { return writeZip(z, {kGood, plain("..evil.txt")}); },
     "the entry \"..evil.txt\" has \"..\" in its name."},
    {"ParentFolderEntry",
     [](const QString& z) { return writeZip(z, {kGood, {"..", {}, true, ZIP_CM_DEFLATE, std::nullopt, false}}); },
     "the entry \"../\" has \"..\" in its name."},
    {"ControlCharacter", [](const QString& z) { return writeZip(z, {kGood, plain("ev\nil.txt")}); },
     "the entry \"ev?il.txt\" has a control character in its name."},
    {"SymbolicLink",
     [](const QString& z) {
         // The mode 0120777 marks the entry as a symbolic link whose stored data is the link
         // target; only the mode, not the .txt name, decides the refusal.
         return writeZip(z, {kGood, {"LINK.txt", "/etc/passwd", false, ZIP_CM_STORE, 0120777, false}});
     },
     "the entry \"LINK.txt\" is a symbolic link."},
    {"SymbolicLinkNotText",
     [](const QString& z) { return writeZip(z, {kGood, {"link", "/etc", false, ZIP_CM_STORE, 0120777, false}}); },
     "the entry \"link\" is a symbolic link."},
    {"Fifo",
     [](const QString& z) { return writeZip(z, {kGood, {"PIPE.txt", {}, false, ZIP_CM_STORE, 0010644, false}}); },
     "the entry \"PIPE.txt\" is not a regular file."},
    {"Encrypted",
     [](const QString& z) {
         // writeZip encrypts with AES-256 when libzip supports it and with traditional PKWARE
         // encryption otherwise.
         return writeZip(z, {kGood, {"SECRET.txt", "hidden", false, ZIP_CM_DEFLATE, std::nullopt, true}});
     },
     "the entry \"SECRET.txt\" is encrypted."},
    {"SameNameTwiceInAnotherCase", [](const QString& z) { return writeZip(z, {kGood, plain("acmfas.TXT")}); },
     "the entry \"acmfas.TXT\" appears twice."},
    {"SameNameTwice",
     [](const QString& z) {
         // libzip writes no name twice: the second is written under another name of the same
         // length, then renamed in both of its headers.
         return patched(z, {kGood, plain("XCMFAS.txt")}, [](QByteArray& b) {
             // The replacement has the same length, so every offset and size in the archive stays
             // valid and only the name repeats.
             b.replace("XCMFAS.txt", "ACMFAS.txt");
             return true;
         });
     },
     "The archive VANT012.zip was refused: the entry \"ACMFAS.txt\" appears twice."},
    {"BadCrc",
     [](const QString& z) {
         // BICLIENT.txt is stored, so its data appears as plain bytes in the archive and can be
         // altered without touching its recorded CRC.
         return patched(z, {kGood, {"BICLIENT.txt", "C001|CLIENT DATA\r\n", false, ZIP_CM_STORE, std::nullopt, false}},
                        [](QByteArray& b) {
                            const qsizetype at = b.indexOf("CLIENT DATA");
                            if (at < 0)
                                return false;
                            // Only the first byte of "CLIENT DATA" changes, which keeps the size
                            // right and leaves the CRC as the only mismatch.
                            b[at] = 'K';
                            return true;
                        });
     },
     "The archive VANT012.zip is damaged: BICLIENT.txt failed its CRC check."},
    {"MoreDataThanDeclared",
     [](const QString& z) {
         return patched(z, {kGood, plain("BICLIENT.txt", kBomb)}, [](QByteArray& b) {
             // The uncompressed size is set to 1000 in both headers while the entry inflates to
             // 100000 bytes, so the headers agree and only reading shows the excess.
             return patchHeader(b, kLocalHeader, "BICLIENT.txt", kLocalSize, 1000)
                 && patchHeader(b, kCentralHeader, "BICLIENT.txt", kCentralSize, 1000);
         });
     },
     "The archive VANT012.zip is damaged: BICLIENT.txt holds more data than it declares."},
    {"LessDataThanDeclared",
     [](const QString& z) {
         return patched(z, {kGood, plain("BICLIENT.txt", "short\r\n")}, [](QByteArray& b) {
             // Seven bytes declared as 5000, in both headers.
             return patchHeader(b, kLocalHeader, "BICLIENT.txt", kLocalSize, 5000)
                 && patchHeader(b, kCentralHeader, "BICLIENT.txt", kCentralSize, 5000);
         });
     },
     "The archive VANT012.zip is damaged: BICLIENT.txt holds less data than it declares."},
    {"HeadersDisagree",
     [](const QString& z) {
         return patched(z, {kGood, plain("BICLIENT.txt", kBomb)}, [](QByteArray& b) {
             // Only the central header is patched, so it disagrees with the local header and the
             // archive fails to open.
             return patchHeader(b, kCentralHeader, "BICLIENT.txt", kCentralSize, 1000);
         });
     },
     "The archive VANT012.zip cannot be opened: "},
    {"NotAnArchive",
     [](const QString& z) {
         // The file is written by hand; the returned "x" only passes the fixture check.
         writeBytes(z, "this is not a zip file\r\n");
         return QByteArray("x");
     },
     "The archive VANT012.zip cannot be opened: "},
    {"NoTextFiles", [](const QString& z) { return writeZip(z, {plain("README.doc"), plain("PKUNZIP.EXE")}); },
     "The archive VANT012.zip holds no text files."},
};

// Google Test prints a parameter with this, so failures show the label rather than raw bytes.
void PrintTo(const Hostile& h, std::ostream* os)
{
    *os << h.label;
}

class UnpackRefuses : public ::testing::TestWithParam<Hostile> {};

TEST_P(UnpackRefuses, LeavesEverythingAsItWas)
{
    TempHome home;
    home.write("DATA/ACMFAS.txt", "old accounts");
    home.write("DATA/PARAM_NOTE.txt", "kept");
    const QString zip = zipIn(home);
    ASSERT_FALSE(GetParam().make(zip).isEmpty()) << "fixture could not be written";
    // The snapshot covers the home root, not only DATA, so a file written outside DATA also fails
    // the comparison.
    const auto before = snapshot(home.root());

    const UnpackResult r = unpackArchive(zip, home.data());

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.files.isEmpty());
    EXPECT_TRUE(r.message.contains(QLatin1String(GetParam().message))) << r.message.toStdString();
    EXPECT_EQ(snapshot(home.root()), before);  // no staging folder left, nothing outside DATA
    EXPECT_FALSE(QFileInfo::exists(home.root() + "/evil.txt"));
}

INSTANTIATE_TEST_SUITE_P(Hostile, UnpackRefuses, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Unpack, TotalSizeIsCappedByTheDeclaredSizes)
{
    struct Case {
        quint64 limit;
        bool ok;
    };
    // The two 600-byte files declare 1200 bytes in all; a limit of 1200 passes and 1199 refuses,
    // so the limit itself is allowed.
    for (const Case c : {Case{1199, false}, Case{1200, true}}) {
        TempHome home;
        const QString zip = zipIn(home, "HOLD012.zip");
        ASSERT_FALSE(writeZip(zip, {plain("A.txt", QByteArray(600, 'a')), plain("B.txt", QByteArray(600, 'b'))})
                         .isEmpty());
        const auto before = snapshot(home.root());
        const UnpackResult r = unpackArchive(zip, home.data(), UnpackLimits{c.limit});
        EXPECT_EQ(r.ok, c.ok) << c.limit;
        if (!c.ok) {
            EXPECT_EQ(r.message, QString("The archive HOLD012.zip is too large to unpack: its text files hold more "
                                         "than %1 bytes.")
                                     .arg(c.limit));
            EXPECT_EQ(snapshot(home.root()), before);
        } else {
            EXPECT_EQ(readAll(home.data() + "/B.txt"), QByteArray(600, 'b'));
        }
    }
}

TEST(Unpack, FolderInTheWayLeavesDataAsItWas)
{
    TempHome home;
    // The folder matches ACMFAS.txt in another case, so placing that entry would have to replace
    // it.
    QDir().mkpath(home.data() + "/acmfas.TXT");
    home.write("DATA/BICLIENT.txt", "old clients");
    const QString zip = zipIn(home);
    // BICLIENT.txt comes first, so an unpacker that placed entries one by one would have replaced
    // the old clients before meeting the folder.
    ASSERT_FALSE(writeZip(zip, {plain("BICLIENT.txt", "new"), kGood}).isEmpty());
    const auto before = snapshot(home.root());

    const UnpackResult r = unpackArchive(zip, home.data());

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("a folder named acmfas.TXT is in the way")) << r.message.toStdString();
    EXPECT_EQ(snapshot(home.root()), before);
}

TEST(Unpack, MissingArchiveIsAClearFailure)
{
    TempHome home;
    const UnpackResult r = unpackArchive(zipIn(home, "RCPT012.zip"), home.data());
    EXPECT_FALSE(r.ok);
    // A missing archive gets its own reason, "the file is missing.", in the open-failure sentence.
    EXPECT_EQ(r.message, "The archive RCPT012.zip cannot be opened: the file is missing.");
}

TEST(PlaceFiles, FailedMovePutsBackWhatWasReplaced)
{
    TempHome home;
    const QString from = home.path("staging");
    // Replaced files are parked inside the staging folder, so undoing a failed move never writes
    // elsewhere in DATA.
    const QString park = from + "/.replaced";
    home.write("staging/A.txt", "new a");
    // A.txt replaces a.TXT, the same name in another case, which is parked before the move.
    home.write("DATA/a.TXT", "old a");
    home.write("DATA/b.txt", "old b");
    const auto before = snapshot(home.data());
    QStringList placed;
    QString error;

    // B.txt was never staged: its move fails after A.txt is already in place.
    EXPECT_FALSE(placeFiles(from, {"A.txt", "B.txt"}, home.data(), park, &placed, &error));

    EXPECT_TRUE(error.startsWith("cannot write B.txt")) << error.toStdString();
    // After the undo a.TXT is back with its old content and b.txt was never touched.
    EXPECT_EQ(snapshot(home.data()), before);
    // The new A.txt is back in staging rather than left in DATA.
    EXPECT_EQ(readAll(from + "/A.txt"), "new a");
}

// The files a builder reads: each must be in the archive, and nothing else reaches DATA.
struct WantedCase {
    const char* label;
    std::vector<ZipEntry> entries;
    // An empty list means the archive must be refused with the message below.
    QStringList placed;  // empty: the archive is refused
    const char* message; // of a refusal
};
void PrintTo(const WantedCase& c, std::ostream* os)
{
    *os << c.label;
}

// Any name the archive lacks from this list refuses it; entries not in the list are left out.
const QStringList kWanted = {"ACMFAS.txt", "CLIENT.txt"};

class UnpackWanted : public ::testing::TestWithParam<WantedCase> {};

TEST_P(UnpackWanted, TakesExactlyTheFilesOfTheBuild)
{
    TempHome home;
    // The old CLIENT.txt must survive every refusal and be replaced when the archive holds a
    // client file.
    home.write("DATA/CLIENT.txt", "yesterday's clients");
    const QString zip = zipIn(home);
    ASSERT_FALSE(writeZip(zip, GetParam().entries).isEmpty());
    const auto before = snapshot(home.root());

    const UnpackResult r = unpackArchive(zip, home.data(), kWanted);

    if (GetParam().placed.isEmpty()) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QString::fromLatin1(GetParam().message));
        EXPECT_EQ(snapshot(home.root()), before); // nothing unpacked, the old file untouched
        return;
    }
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    QStringList placed;
    for (const QString& f : r.files)
        placed << QFileInfo(f).fileName();
    // Files come in archive order and keep the archive's spelling: client.TXT satisfies CLIENT.txt
    // and comes before ACMFAS.txt.
    EXPECT_EQ(placed, GetParam().placed);
    QStringList expected = GetParam().placed + QStringList{"VANT012.zip"};
    expected.sort();
    // NOTES.txt, Param.txt and run.exe never reach DATA, and the old CLIENT.txt is gone, so DATA
    // holds only the wanted files and the archive.
    EXPECT_EQ(QDir(home.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Unpack, UnpackWanted,
    ::testing::Values(
        WantedCase{"OneMissing", {kGood, plain("NOTES.txt")}, {},
                   "The archive VANT012.zip was refused: it does not hold CLIENT.txt."},
        WantedCase{"AllMissing", {plain("NOTES.txt")}, {},
                   "The archive VANT012.zip was refused: it does not hold ACMFAS.txt, CLIENT.txt."},
        WantedCase{"OnlyAsAnotherKindOfFile", {kGood, plain("CLIENT.doc")}, {},
                   "The archive VANT012.zip was refused: it does not hold CLIENT.txt."},
        WantedCase{"OthersLeftOut",
                   {plain("NOTES.txt"), plain("client.TXT", "today's clients"), kGood, plain("Param.txt"),
                    plain("run.exe")},
                   {"client.TXT", "ACMFAS.txt"}, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Unpack, StagingFoldersOfAnEarlierUnpackGo)
{
    // Staging folders go whether the unpack succeeds or is refused.
    for (const bool goodArchive : {true, false}) {
        TempHome home;
        // A process killed while unpacking left these.
        home.write("DATA/.unpack-Ab12Cd/ACMFAS.txt", "half written");
        home.write("DATA/.unpack-Xy34Zw/.replaced/0", "parked");
        // ".unpacked-" does not begin with ".unpack-", so this file of the user's is kept.
        home.write("DATA/.unpacked-notes.txt", "a file of the user's");
        const QString zip = zipIn(home);
        ASSERT_FALSE(writeZip(zip, {goodArchive ? kGood : plain("../evil.txt")}).isEmpty());

        const UnpackResult r = unpackArchive(zip, home.data());

        EXPECT_EQ(r.ok, goodArchive) << r.message.toStdString();
        QStringList expected = {".unpacked-notes.txt", "VANT012.zip"};
        if (goodArchive)
            expected << "ACMFAS.txt";
        expected.sort();
        EXPECT_EQ(QDir(home.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  expected);
    }
}

TEST(Unpack, AFullDiskNamesTheFileAndTheReason)
{
    TempHome home;
    home.write("DATA/ACMFAS.txt", "old accounts");
    const QString zip = zipIn(home);
    ASSERT_FALSE(writeZip(zip, {plain("ACMFAS.txt", QByteArray(4000, 'a'))}).isEmpty());
    const auto before = snapshot(home.root());

    UnpackResult r;
    {
        // The size limit is set for the unpack only, so the 4000-byte entry fails at its write
        // against a limit of 1000 bytes.
        FileSizeLimit limit(1000);
        r = unpackArchive(zip, home.data());
    }

    EXPECT_FALSE(r.ok);
    // The message names the entry and puts the system's reason for the failure in parentheses.
    EXPECT_EQ(r.message, "The archive VANT012.zip cannot be unpacked: ACMFAS.txt cannot be written (File too large).");
    EXPECT_EQ(snapshot(home.root()), before);
}
