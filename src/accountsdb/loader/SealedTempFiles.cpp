/*
 * Registers an SQLite VFS that wraps the default one. Files SQLite opens without a name, its
 * temporary files, get their bytes run through chacha20XorAt under a fresh random key per file,
 * and the key is zeroed on close. Named files go straight to the default VFS. Each wrapped
 * sqlite3_file holds a header (methods, inner pointer, key), followed at a 16-byte aligned offset
 * by the default VFS's own file object, so one allocation serves both. openWithSealedTempFiles
 * makes this VFS the default only around a single open call and then restores the previous
 * default.
 */
#include "accountsdb/loader/SealedTempFiles.h"

#include "accountsdb/loader/ChaCha20.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace vantora::loader {

namespace {

// Set once in registerOnce, and every call other than an unnamed open is forwarded to it.
sqlite3_vfs* g_base = nullptr; // the default file system that everything is passed to
sqlite3_vfs g_vfs{};
// Counts successful unnamed opens. It is atomic because connections on different threads can open
// temporary files at once.
std::atomic<int64_t> g_opened{0};

// base must stay the first member so that the sqlite3_file pointer SQLite passes can be cast to
// SealedFile.
struct SealedFile {
    sqlite3_file base;
    sqlite3_file* inner; // the real temporary file, stored right behind this header
    uint8_t key[32];
};

// Rounds the header up to a multiple of 16. On a 64-bit build the header is 8 + 8 + 32 = 48 bytes,
// and (48 + 15) / 16 * 16 keeps it at 48.
constexpr int kInnerOffset = static_cast<int>((sizeof(SealedFile) + 15) / 16 * 16);

SealedFile* sealed(sqlite3_file* f)
{
    return reinterpret_cast<SealedFile*>(f);
}

sqlite3_file* inner(sqlite3_file* f)
{
    return sealed(f)->inner;
}

int sealedClose(sqlite3_file* f)
{
    SealedFile* s = sealed(f);
    // The inner file is closed only if the base VFS gave it methods.
    const int rc = s->inner->pMethods ? s->inner->pMethods->xClose(s->inner) : SQLITE_OK;
    // Writing through volatile keeps these stores, even though the memory is about to be released,
    // so the key does not outlive the file.
    volatile uint8_t* k = s->key;
    for (size_t i = 0; i < sizeof s->key; ++i)
        k[i] = 0;
    return rc;
}

int sealedRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off)
{
    sqlite3_file* in = inner(f);
    const int rc = in->pMethods->xRead(in, buf, amt, off);
    if (rc == SQLITE_OK) {
        // Reads use the same key and offset that the write used, so the bytes come back as they
        // were before the write.
        chacha20XorAt(sealed(f)->key, 0, static_cast<uint64_t>(off), static_cast<uint8_t*>(buf),
                      static_cast<size_t>(amt));
    } else if (rc == SQLITE_IOERR_SHORT_READ) {
        // Only the bytes that were there are decrypted; the rest stays zero, as SQLite expects.
        sqlite3_int64 size = 0;
        // For a 4096-byte file, a 4096-byte read at offset 2048 passes only got = 2048 bytes
        // through, leaving SQLite's zero fill untouched.
        if (in->pMethods->xFileSize(in, &size) == SQLITE_OK && size > off) {
            const auto got = static_cast<size_t>(std::min<sqlite3_int64>(amt, size - off));
            chacha20XorAt(sealed(f)->key, 0, static_cast<uint64_t>(off), static_cast<uint8_t*>(buf), got);
        }
    }
    return rc;
}

int sealedWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off)
{
    // The caller's buffer is const and must stay unchanged, so the bytes are copied. The buffer is
    // per thread so it is reused without locking.
    thread_local std::vector<uint8_t> scratch;
    scratch.assign(static_cast<const uint8_t*>(buf), static_cast<const uint8_t*>(buf) + amt);
    chacha20XorAt(sealed(f)->key, 0, static_cast<uint64_t>(off), scratch.data(), scratch.size());
    sqlite3_file* in = inner(f);
    return in->pMethods->xWrite(in, scratch.data(), amt, off);
}

// Truncate and the other calls down to sealedDeviceCharacteristics pass straight to the inner
// file, because the transform never changes sizes or offsets.
int sealedTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int sealedSync(sqlite3_file* f, int flags)
{
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int sealedFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int sealedLock(sqlite3_file* f, int level)
{
    return inner(f)->pMethods->xLock(inner(f), level);
}
int sealedUnlock(sqlite3_file* f, int level)
{
    return inner(f)->pMethods->xUnlock(inner(f), level);
}
int sealedCheckReservedLock(sqlite3_file* f, int* out)
{
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int sealedFileControl(sqlite3_file* f, int op, void* arg)
{
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int sealedSectorSize(sqlite3_file* f)
{
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int sealedDeviceCharacteristics(sqlite3_file* f)
{
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}

// Version 1: no shared memory and no memory mapping, so every byte passes through read and write.
const sqlite3_io_methods kSealedMethods = {1,
                                           sealedClose,
                                           sealedRead,
                                           sealedWrite,
                                           sealedTruncate,
                                           sealedSync,
                                           sealedFileSize,
                                           sealedLock,
                                           sealedUnlock,
                                           sealedCheckReservedLock,
                                           sealedFileControl,
                                           sealedSectorSize,
                                           sealedDeviceCharacteristics,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr};

bool randomKey(uint8_t* key, size_t size)
{
    size_t got = 0;
    while (got < size) {
        // getrandom may return fewer bytes than asked, so it is called again for the rest. Any
        // error or zero return fails the open rather than leaving part of the key unset.
        const ssize_t n = getrandom(key + got, size - got, 0);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    // Named files, such as the main database and its journals, are passed through untouched.
    if (name)
        return g_base->xOpen(g_base, name, f, flags, outFlags);
    SealedFile* s = sealed(f);
    // pMethods stays null on every failure path, which tells SQLite not to call xClose on this
    // file.
    s->base.pMethods = nullptr;
    s->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kInnerOffset);
    // Zeroing the inner object leaves its pMethods null, so the cleanup below can tell whether the
    // base open got far enough to need a close.
    std::memset(s->inner, 0, static_cast<size_t>(g_base->szOsFile));
    if (!randomKey(s->key, sizeof s->key))
        return SQLITE_CANTOPEN;
    // A null name has the base VFS create and name its own temporary file.
    const int rc = g_base->xOpen(g_base, nullptr, s->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (s->inner->pMethods)
            s->inner->pMethods->xClose(s->inner);
        return rc;
    }
    // Only now does SQLite see methods on the wrapper, so sealedClose runs only for files whose
    // inner open succeeded.
    s->base.pMethods = &kSealedMethods;
    ++g_opened;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_base->xDelete(g_base, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_base->xAccess(g_base, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return g_base->xFullPathname(g_base, name, n, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    return g_base->xDlOpen(g_base, name);
}
void vfsDlError(sqlite3_vfs*, int n, char* out)
{
    g_base->xDlError(g_base, n, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_base->xDlSym(g_base, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle)
{
    g_base->xDlClose(g_base, handle);
}
int vfsRandomness(sqlite3_vfs*, int n, char* out)
{
    return g_base->xRandomness(g_base, n, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds)
{
    return g_base->xSleep(g_base, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out)
{
    return g_base->xCurrentTime(g_base, out);
}
int vfsGetLastError(sqlite3_vfs*, int n, char* out)
{
    // xGetLastError may be absent in the base VFS, so it is checked before the call.
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, n, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_base->xCurrentTimeInt64(g_base, out);
}

void registerOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        // Only version 1 and 2 methods are supplied, so the version is capped at 2, and
        // xCurrentTimeInt64 is offered only when the base has it.
        g_vfs.iVersion = g_base->iVersion >= 2 ? 2 : 1;
        // SQLite allocates szOsFile bytes per file. That must cover the header plus the base file
        // object placed at kInnerOffset.
        g_vfs.szOsFile = std::max(g_base->szOsFile, kInnerOffset + g_base->szOsFile);
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = "vantora-sealed-temp";
        g_vfs.xOpen = vfsOpen;
        g_vfs.xDelete = vfsDelete;
        g_vfs.xAccess = vfsAccess;
        g_vfs.xFullPathname = vfsFullPathname;
        g_vfs.xDlOpen = vfsDlOpen;
        g_vfs.xDlError = vfsDlError;
        g_vfs.xDlSym = vfsDlSym;
        g_vfs.xDlClose = vfsDlClose;
        g_vfs.xRandomness = vfsRandomness;
        g_vfs.xSleep = vfsSleep;
        g_vfs.xCurrentTime = vfsCurrentTime;
        g_vfs.xGetLastError = vfsGetLastError;
        g_vfs.xCurrentTimeInt64 = g_base->iVersion >= 2 ? vfsCurrentTimeInt64 : nullptr;
        // Registered as a non-default VFS, so connections use it only while
        // openWithSealedTempFiles makes it the default.
        sqlite3_vfs_register(&g_vfs, 0);
    });
}

} // namespace

db::Database openWithSealedTempFiles(const std::function<db::Database()>& open)
{
    registerOnce();
    // The shared database layer opens with the default file system, so this one is the default
    // for the moment of the open; the connection keeps it, everything else keeps the old one.
    sqlite3_vfs* previous = sqlite3_vfs_find(nullptr);
    // Passing 1 makes this VFS the default, so the open inside open() picks it up.
    sqlite3_vfs_register(&g_vfs, 1);
    struct Restore {
        sqlite3_vfs* vfs;
        // Restoring in a destructor puts the previous default back even when open() throws.
        ~Restore() { sqlite3_vfs_register(vfs, 1); }
    } restore{previous};
    return open();
}

int64_t sealedTempFilesOpened()
{
    // Lets callers check how many temporary files went through the sealed path.
    return g_opened.load();
}

} // namespace vantora::loader
