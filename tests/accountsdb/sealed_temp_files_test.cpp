/*
 * Checks the ChaCha20 block function and its offset-addressable XOR stream, then the SQLite file
 * system that seals temporary files. A connection is opened through openWithSealedTempFiles, which
 * takes a factory for the database. A large index build on it must open sealed temporary files and
 * still give a correct index. A sealed temporary file is also driven directly through the
 * registered file system's xOpen, xWrite and xRead, and its bytes are read back from the process's
 * open descriptors to show that the plain text never reaches the disk.
 */
#include "TempHome.h"
#include "accountsdb/loader/ChaCha20.h"
#include "accountsdb/loader/SealedTempFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vantora;
using namespace vantora::loader;

namespace {
// Returns n bytes holding 0, 1, 2 and so on, each taken modulo 256; counting(32) gives the bytes
// 00 to 1f used as the key.
std::vector<uint8_t> counting(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(i);
    return v;
}
} // namespace

TEST(ChaCha20, BlockMatchesTheStandardsTestVector)
{
    const auto key = counting(32);
    const uint8_t nonce[12] = {0, 0, 0, 9, 0, 0, 0, 0x4a, 0, 0, 0, 0};
    uint8_t out[64];
    // Asks for block counter 1 with the byte-counting key and the given nonce, and compares all 64
    // output bytes with the expected hex.
    chacha20Block(key.data(), 1, nonce, out);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out), 64).toHex(),
              "10f1e7e4d13b5915500fdd1fa32071c4c7d1f4c733c068030422aa9ac3d46c4e"
              "d2826446079faa0914c2d705d98b02a2b5129cd1de164eb9cbd083e8a2503c4e");
}

TEST(ChaCha20, StreamAtAnyOffsetIsOneAndTheSameStream)
{
    const auto key = counting(32);
    std::vector<uint8_t> whole(200, 0);
    // XOR into zeros leaves the key stream itself in whole, so its first 16 bytes can be compared
    // directly.
    chacha20XorAt(key.data(), 0, 0, whole.data(), whole.size());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(whole.data()), 16).toHex(), "39fd2b7dd9c5196a8dbd0377b8dc4a49");

    // Pieces at odd offsets give the same bytes, and a second pass restores the text.
    std::vector<uint8_t> pieces(200, 0);
    // The piece edges fall inside a block (3), across the first block edge (70), one byte past the
    // second edge (129) and at the end, so each piece has to start its key stream mid-block at its
    // own offset.
    for (const auto& [from, to] : std::vector<std::pair<size_t, size_t>>{{0, 3}, {3, 70}, {70, 64 * 2 + 1}, {129, 200}})
        chacha20XorAt(key.data(), 0, from, pieces.data() + from, to - from);
    EXPECT_EQ(pieces, whole);
    // A second XOR over the whole buffer cancels the first, so the zero bytes come back.
    chacha20XorAt(key.data(), 0, 0, pieces.data(), pieces.size());
    EXPECT_EQ(pieces, std::vector<uint8_t>(200, 0));
}

TEST(SealedTempFiles, BigSortsSpillToSealedFilesAndStayCorrect)
{
    test::TempHome home;
    const QString path = home.path("DATA/sort.db");
    auto d = openWithSealedTempFiles([&] { return db::Database::openOrCreate(path, "k"); });
    // Only this connection uses them: the default file system is as it was.
    EXPECT_STRNE(sqlite3_vfs_find(nullptr)->zName, "vantora-sealed-temp");

    // Temporary data goes to files rather than memory, so the sort for the index has to use the
    // temporary file system.
    d.exec("PRAGMA temp_store = FILE");
    d.exec("PRAGMA cache_size = -64"); // sort runs of a few hundred KB, so several of them
    d.exec("CREATE TABLE t (k TEXT COLLATE NOCASE, n REAL)");
    {
        db::Transaction tx(d);
        auto ins = d.prepare("INSERT INTO t VALUES (?1, ?2)");
        for (int i = 0; i < 30000; ++i) {
            // 7919 shares no factor with 30000, so k runs over every value from 0 to 29999 exactly
            // once, inserted out of order; for example i = 1 gives k = 7919.
            const int k = (i * 7919) % 30000;
            // Adding 100000 keeps every key at six digits, so text order is numeric order; the 40
            // x's make each row long enough to fill the small cache, and n is k itself.
            ins.bind(1, "key " + std::to_string(100000 + k) + std::string(40, 'x')).bind(2, k).run();
        }
        tx.commit();
    }
    // The count from before the index build is kept, so only files opened by CREATE INDEX raise
    // the difference.
    const int64_t before = sealedTempFilesOpened();
    d.exec("CREATE INDEX ix ON t (k)");
    EXPECT_GT(sealedTempFilesOpened(), before);

    auto check = d.prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.getText(0), "ok");
    // Read through the new index in key order, n must come back as 0, 1, 2 and so on up to 29999,
    // which proves the sort merged its runs correctly.
    auto q = d.prepare("SELECT n FROM t INDEXED BY ix ORDER BY k");
    int expected = 0;
    while (q.step())
        ASSERT_EQ(q.getInt(0), expected++);
    EXPECT_EQ(expected, 30000);
}

TEST(SealedTempFiles, WhatReachesTheDiskIsNotTheText)
{
    test::TempHome home;
    auto d = openWithSealedTempFiles([&] { return db::Database::openOrCreate(home.path("DATA/x.db"), "k"); });
    // Found by name even though it is not the default file system.
    sqlite3_vfs* vfs = sqlite3_vfs_find("vantora-sealed-temp");
    ASSERT_NE(vfs, nullptr);

    const QDir fds(QStringLiteral("/proc/self/fd"));
    // The file object is opened in raw bytes of the size the file system asks for, plus some spare
    // room.
    std::vector<char> storage(static_cast<size_t>(vfs->szOsFile) + 16);
    auto* file = reinterpret_cast<sqlite3_file*>(storage.data());
    int outFlags = 0;
    // With no name given, the file system has to choose a temporary name itself; DELETEONCLOSE
    // lets it remove the file when it closes.
    ASSERT_EQ(vfs->xOpen(vfs, nullptr, file,
                         SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                             SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_DELETEONCLOSE,
                         &outFlags),
              SQLITE_OK);
    const std::string text = "acno C00042 closing balance 12345.67, account of a client";
    // Written at offset 100, so the file starts with a 100-byte gap before the text.
    ASSERT_EQ(file->pMethods->xWrite(file, text.data(), static_cast<int>(text.size()), 100), SQLITE_OK);

    // The temporary file (SQLite names them etilqs_*) is already unlinked; its bytes are read
    // through its descriptor.
    QByteArray onDisk;
    // Every open descriptor is checked, because the file has no name left in the folder to open it
    // by.
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        char target[4096] = {};
        const QByteArray link = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        // readlink does not end the target with a NUL, so the buffer is zeroed and one byte is
        // kept free; only descriptors whose target names a SQLite temporary file are read.
        if (::readlink(link.constData(), target, sizeof target - 1) <= 0 || !std::strstr(target, "etilqs_"))
            continue;
        const int h = ::open(link.constData(), O_RDONLY);
        if (h < 0)
            continue;
        char buf[4096];
        // At most the first 4096 bytes of each matching file are read and joined together.
        const ssize_t n = ::pread(h, buf, sizeof buf, 0);
        if (n > 0)
            onDisk.append(buf, static_cast<qsizetype>(n));
        ::close(h);
    }
    // Enough bytes reached the disk to cover the gap and the written text, so the absence checked
    // next is not just an empty file.
    EXPECT_GE(onDisk.size(), 100 + static_cast<int>(text.size()));
    EXPECT_FALSE(onDisk.contains("C00042"));

    std::string back(text.size() + 20, '?');
    // Reading past the end gives the bytes that are there and zeros after them.
    EXPECT_EQ(file->pMethods->xRead(file, back.data(), static_cast<int>(back.size()), 100), SQLITE_IOERR_SHORT_READ);
    EXPECT_EQ(back.substr(0, text.size()), text);
    EXPECT_EQ(back.substr(text.size()), std::string(20, '\0'));
    EXPECT_EQ(file->pMethods->xClose(file), SQLITE_OK);
}
