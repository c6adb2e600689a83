/*
 * Unpacks chosen entries of a zip archive with libzip, in four ordered steps chained by
 * Unpacker::run. It opens the archive with consistency checks, then surveys every entry and
 * refuses the whole archive at the first bad one. Next it inflates the chosen entries into a fresh
 * hidden staging folder inside the destination, and finally moves them into place through
 * placeFiles. Each step returns false only after fail() has stored a message and cleared the file
 * list, so the chain stops at the first failure. Staging folders left by an earlier killed run are
 * removed before anything else.
 */
#include "transfer/unpack/ArchiveUnpacker.h"

#include "platform/Files.h"
#include "platform/NewFile.h"
#include "platform/TemporaryFiles.h"
#include "transfer/unpack/EntryName.h"
#include "transfer/unpack/PlaceFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace vantora {

namespace {

// The staging folders of the unpacks: ".unpack-" and six characters.
const QString kStagingPrefix = QStringLiteral(".unpack-");

// zip_discard closes the archive without writing anything back; it is only ever opened read-only
// here.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* zf) const { zip_fclose(zf); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// One entry chosen by the survey. hasTime is false when the archive gave no valid modification
// time, and then mtime is not applied.
struct TextEntry {
    zip_uint64_t index = 0;
    QString name;
    zip_uint64_t size = 0;
    time_t mtime = 0;
    bool hasTime = false;
};

enum class EntryType { File, Folder, Link, Special };

// For Unix entries the file type sits in the upper 16 bits of the external attributes. For
// example, 0x41ED0000 gives mode 040755, which is S_IFDIR, so Folder. A type of 0 or a regular
// type falls through to the name and MS-DOS checks below.
EntryType entryType(zip_t* za, zip_uint64_t index, const QByteArray& raw)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
        const mode_t mode = attributes >> 16;
        switch (mode & S_IFMT) {
        case 0:
        case S_IFREG:
            break;
        case S_IFDIR:
            return EntryType::Folder;
        case S_IFLNK:
            return EntryType::Link;
        default:
            return EntryType::Special;
        }
    }
    // A trailing "/" marks a folder even when the Unix mode says regular file.
    if (raw.endsWith('/'))
        return EntryType::Folder;
    // MS-DOS attribute byte: 0x10 marks a folder.
    if (opsys != ZIP_OPSYS_UNIX && (attributes & 0x10) != 0)
        return EntryType::Folder;
    return EntryType::File;
}

class Unpacker {
public:
    Unpacker(const QString& zipPath, const QString& destDir, const QStringList& wanted, const UnpackLimits& limits)
        : zipPath_(zipPath), destDir_(destDir), wanted_(wanted), limits_(limits),
          archiveName_(QFileInfo(zipPath).fileName())
    {
    }

    UnpackResult run()
    {
        removeStaleStaging();
        // Short-circuit order matters: survey needs archive_, extractAll needs entries_, and place
        // needs staged_ and staging_.
        if (!open() || !survey() || !extractAll() || !place())
            result_.ok = false;
        else
            result_.ok = true;
        return result_;
    }

private:
    // Clearing files makes sure a failed result never lists paths, even if a later step had filled
    // them.
    bool fail(const QString& message)
    {
        result_.message = message;
        result_.files.clear();
        return false;
    }
    bool refuse(const QString& entry, const QString& reason)
    {
        // The entry name is masked with printableEntryName, so control characters show as '?' in
        // the message.
        return fail(QStringLiteral("The archive %1 was refused: the entry \"%2\" %3.")
                        .arg(archiveName_, printableEntryName(entry), reason));
    }
    bool damaged(const QString& entry, const QString& reason)
    {
        return fail(QStringLiteral("The archive %1 is damaged: %2 %3.").arg(archiveName_, entry, reason));
    }

    // A process killed while unpacking leaves its staging folder behind; nothing else unpacks
    // into this folder meanwhile, so every one found is waste.
    void removeStaleStaging()
    {
        const QDir dir(destDir_);
        // NoSymLinks keeps links named like staging folders out of the list, so removeRecursively
        // only runs on real folders.
        const QStringList stale = dir.entryList({kStagingPrefix + QLatin1Char('*')},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QString& name : stale)
            QDir(dir.filePath(name)).removeRecursively();
    }

    bool open()
    {
        // Checked before zip_open so that a missing file gets its own message rather than a libzip
        // error text.
        if (!QFileInfo(zipPath_).isFile())
            return fail(QStringLiteral("The archive %1 cannot be opened: the file is missing.").arg(archiveName_));
        int code = 0;
        // CHECKCONS compares every local header with the central directory, so a size or CRC
        // that differs between the two is caught before anything is read. It also refuses an
        // archive that names one entry twice.
        zip_t* za = zip_open(QFile::encodeName(zipPath_).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        // With ZIP_CHECKCONS, ZIP_ER_EXISTS is how a doubly named entry shows up, so the archive
        // is read again to name it.
        if (!za && code == ZIP_ER_EXISTS)
            return refuseRepeatedName();
        if (!za) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString why = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            return fail(QStringLiteral("The archive %1 cannot be opened: %2.").arg(archiveName_, why));
        }
        archive_.reset(za);
        return true;
    }

    // Names the entry that the archive holds twice, found in a second, lenient reading.
    bool refuseRepeatedName()
    {
        Archive lenient(zip_open(QFile::encodeName(zipPath_).constData(), ZIP_RDONLY, nullptr));
        // If the lenient open also fails, the count is 0 and the generic "names one entry twice"
        // message is used.
        const zip_int64_t count = lenient ? zip_get_num_entries(lenient.get(), 0) : 0;
        QSet<QByteArray> seen;
        for (zip_int64_t i = 0; i < count; ++i) {
            const auto index = static_cast<zip_uint64_t>(i);
            const char* raw = zip_get_name(lenient.get(), index, ZIP_FL_ENC_RAW);
            if (!raw)
                continue;
            // Duplicates are matched on the raw stored bytes; the guessed decoding is only used
            // for the message.
            if (seen.contains(QByteArray(raw))) {
                const char* guessed = zip_get_name(lenient.get(), index, ZIP_FL_ENC_GUESS);
                return refuse(QString::fromUtf8(guessed ? guessed : raw), QStringLiteral("appears twice"));
            }
            seen.insert(QByteArray(raw));
        }
        return fail(QStringLiteral("The archive %1 was refused: it names one entry twice.").arg(archiveName_));
    }

    // Whether the entry is one to take, and under which of the wanted names.
    bool isWanted(const QString& name, QString* wantedName) const
    {
        // With no wanted list, any ".txt" name is taken and wantedName stays empty. Its insertion
        // into found is never read, since allWantedFound loops over the empty wanted_.
        if (wanted_.isEmpty())
            return isTextEntryName(name);
        for (const QString& w : wanted_) {
            // wantedName keeps the caller's spelling so allWantedFound can match wanted_ exactly.
            // The staged file still uses the archive's spelling.
            if (w.compare(name, Qt::CaseInsensitive) == 0) {
                *wantedName = w;
                return true;
            }
        }
        return false;
    }

    // What the survey has met so far.
    struct Tally {
        QSet<QString> seen;  // text entries, case-folded
        QSet<QString> found; // wanted names met
        quint64 total = 0;   // bytes of the text entries
    };

    // Looks at every entry before a byte is written: the archive is taken whole or not at all.
    bool survey()
    {
        const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
        Tally tally;
        for (zip_int64_t i = 0; i < count; ++i) {
            if (!surveyEntry(static_cast<zip_uint64_t>(i), tally))
                return false;
        }
        // Missing wanted names are reported only after every entry passed, so an entry fault is
        // reported first.
        return allWantedFound(tally.found);
    }

    bool surveyEntry(zip_uint64_t index, Tally& tally)
    {
        const char* rawName = zip_get_name(archive_.get(), index, ZIP_FL_ENC_RAW);
        const char* guessed = zip_get_name(archive_.get(), index, ZIP_FL_ENC_GUESS);
        if (!rawName || !guessed)
            return damaged(QStringLiteral("entry %1").arg(index + 1), QStringLiteral("has no readable name"));
        QByteArray raw(rawName);
        QString name = QString::fromUtf8(guessed);
        const EntryType type = entryType(archive_.get(), index, raw);
        // The trailing "/" of a folder is removed before the name checks, so "docs/" passes as
        // "docs". A nested folder such as "a/b/" still holds '/' and refuses the archive.
        if (type == EntryType::Folder && raw.endsWith('/')) {
            raw.chop(1);
            name.chop(1);
        }
        // Every entry, including folders and ones that will be skipped, must pass. One bad name
        // anywhere refuses the whole archive.
        if (!acceptableEntry(type, raw, name, QString::fromUtf8(guessed)))
            return false;
        QString wantedName;
        if (type == EntryType::Folder || !isWanted(name, &wantedName)) {
            // The skipped list keeps the decoded name with any trailing "/".
            result_.skipped.append(QString::fromUtf8(guessed));
            return true;
        }
        tally.found.insert(wantedName);
        return takeTextEntry(index, name, tally);
    }

    // No entry may have an unsafe name, be a link or anything but a file or a folder.
    bool acceptableEntry(EntryType type, const QByteArray& raw, const QString& name, const QString& guessed)
    {
        const QString problem = entryNameProblem(raw, name);
        if (!problem.isEmpty())
            return refuse(guessed, problem);
        if (type == EntryType::Link)
            return refuse(name, QStringLiteral("is a symbolic link"));
        if (type == EntryType::Special)
            return refuse(name, QStringLiteral("is not a regular file"));
        return true;
    }

    // A text entry to unpack: readable, not encrypted, named once, within the size limit.
    bool takeTextEntry(zip_uint64_t index, const QString& name, Tally& tally)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        // The size is required both for the limit and for copyEntry's exact-length check.
        if (zip_stat_index(archive_.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return damaged(name, QStringLiteral("has no readable size"));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return refuse(name, QStringLiteral("is encrypted"));
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
            return refuse(name, QStringLiteral("uses a compression method that cannot be read"));
        // Names are compared case-folded, so "A.txt" and "a.TXT" count as the same entry; in the
        // flat destination they would take one name.
        if (tally.seen.contains(name.toCaseFolded()))
            return refuse(name, QStringLiteral("appears twice"));
        tally.seen.insert(name.toCaseFolded());
        tally.total += st.size;
        // The single-size test also catches a size large enough to wrap total. For example, with
        // the 4 GiB default, entries of 3 GiB and 2 GiB reach 5 GiB and are refused at the second.
        if (st.size > limits_.maxTotalBytes || tally.total > limits_.maxTotalBytes) {
            return fail(QStringLiteral("The archive %1 is too large to unpack: its text files hold more than "
                                       "%2 bytes.")
                            .arg(archiveName_)
                            .arg(limits_.maxTotalBytes));
        }
        // entries_ keeps archive order, and extraction, staged_ and the placed files follow it.
        entries_.push_back(TextEntry{index, name, st.size, st.mtime, (st.valid & ZIP_STAT_MTIME) != 0});
        return true;
    }

    bool allWantedFound(const QSet<QString>& found)
    {
        QStringList missing;
        for (const QString& w : wanted_) {
            if (!found.contains(w))
                missing << w;
        }
        if (!missing.isEmpty()) {
            return fail(QStringLiteral("The archive %1 was refused: it does not hold %2.")
                            .arg(archiveName_, missing.join(QStringLiteral(", "))));
        }
        // Reached with no entries only when no names were wanted and no entry ends in ".txt"; with
        // wanted names, each found one was already added.
        if (entries_.empty())
            return fail(QStringLiteral("The archive %1 holds no text files.").arg(archiveName_));
        return true;
    }

    bool extractAll()
    {
        // QTemporaryDir replaces the XXXXXX with random characters. The folder is created inside
        // destDir, so the later moves into destDir stay within one folder tree.
        staging_ = std::make_unique<QTemporaryDir>(destDir_ + QLatin1Char('/') + kStagingPrefix + QStringLiteral("XXXXXX"));
        if (!staging_->isValid()) {
            return fail(QStringLiteral("The archive %1 cannot be unpacked into %2: %3.")
                            .arg(archiveName_, destDir_, staging_->errorString()));
        }
        stagingRecord_ = TemporaryRecord(staging_->path());
        for (const TextEntry& entry : entries_) {
            if (!extract(entry))
                return false;
        }
        return true;
    }

    bool readError(const TextEntry& entry, zip_error_t* error)
    {
        // CRC and size mismatches get their own wording; any other libzip error is shown with its
        // text.
        switch (zip_error_code_zip(error)) {
        case ZIP_ER_CRC:
            return damaged(entry.name, QStringLiteral("failed its CRC check"));
        case ZIP_ER_INCONS:
            return damaged(entry.name, QStringLiteral("does not match its declared size"));
        default:
            return damaged(entry.name,
                           QStringLiteral("cannot be read (%1)").arg(QString::fromUtf8(zip_error_strerror(error))));
        }
    }

    bool extract(const TextEntry& entry)
    {
        Entry zf(zip_fopen_index(archive_.get(), entry.index, 0));
        if (!zf)
            return readError(entry, zip_get_error(archive_.get()));
        // entry.name passed entryNameProblem, so it is a plain file name and the path stays
        // directly inside the staging folder.
        const QString path = staging_->path() + QLatin1Char('/') + entry.name;
        NewFile out;
        // Mode 0600 gives read and write to the owner only, with no execute bit.
        FileStatus written = out.create(path, 0600, NewFile::Existing::Refused);
        if (!written.ok())
            return writeError(entry, written.reason());
        if (!copyEntry(entry, zf.get(), out))
            return false;
        // The time is set before finish, and only when the archive supplied a valid one.
        if (entry.hasTime)
            out.setModified(entry.mtime);
        if (!(written = out.finish()).ok())
            return writeError(entry, written.reason());
        // staged_ is the list of names that place() hands to placeFiles.
        staged_.append(entry.name);
        return true;
    }

    // Inflates the entry into `out`. Reads at most one byte past the declared size: enough to
    // catch an entry that holds more than it claims without inflating the rest of it.
    bool copyEntry(const TextEntry& entry, zip_file_t* zf, NewFile& out)
    {
        std::vector<char> buffer(64 * 1024);
        zip_uint64_t total = 0;
        for (;;) {
            // Asks for at most the remaining size plus one byte. For a 10-byte entry at total 0 it
            // asks for 11; if 11 arrive, the entry is damaged. At total 10 it asks for 1, and a
            // return of 0 ends the loop.
            const zip_uint64_t wanted = std::min<zip_uint64_t>(buffer.size(), entry.size - total + 1);
            const zip_int64_t n = zip_fread(zf, buffer.data(), wanted);
            if (n < 0)
                return readError(entry, zip_file_get_error(zf));
            if (n == 0)
                break;
            total += static_cast<zip_uint64_t>(n);
            if (total > entry.size)
                return damaged(entry.name, QStringLiteral("holds more data than it declares"));
            if (const FileStatus written = out.write(buffer.data(), static_cast<size_t>(n)); !written.ok())
                return writeError(entry, written.reason());
        }
        // A stream that ends early is caught here, after the loop has ended on a read of 0.
        if (total != entry.size)
            return damaged(entry.name, QStringLiteral("holds less data than it declares"));
        return true;
    }

    bool writeError(const TextEntry& entry, const QString& why)
    {
        return fail(QStringLiteral("The archive %1 cannot be unpacked: %2 cannot be written (%3).")
                        .arg(archiveName_, entry.name, why));
    }

    bool place()
    {
        QString why;
        QStringList placed;
        // Replaced files are parked under ".replaced" inside the staging folder, so they are
        // removed together with it.
        if (!placeFiles(staging_->path(), staged_, destDir_, staging_->path() + QStringLiteral("/.replaced"),
                        &placed, &why)) {
            return fail(QStringLiteral("The archive %1 cannot be unpacked into %2: %3.").arg(archiveName_, destDir_, why));
        }
        // placed holds destDir + "/" + name for each staged name, in staging order.
        result_.files = placed;
        result_.message.clear();
        return true;
    }

    const QString zipPath_;
    const QString destDir_;
    const QStringList wanted_;
    const UnpackLimits limits_;
    const QString archiveName_;
    Archive archive_;
    std::vector<TextEntry> entries_;
    // Declared before staging_, so it is destroyed after it, since members are destroyed in
    // reverse order.
    TemporaryRecord stagingRecord_;           // forgotten after the folder is removed
    std::unique_ptr<QTemporaryDir> staging_;  // removed with everything in it when the run ends
    QStringList staged_;
    UnpackResult result_;
};

} // namespace

UnpackResult unpackArchive(const QString& zipPath, const QString& destDir, const QStringList& wanted,
                           const UnpackLimits& limits)
{
    return Unpacker(zipPath, destDir, wanted, limits).run();
}

// The empty wanted list selects the ".txt" rule in isWanted.
UnpackResult unpackArchive(const QString& zipPath, const QString& destDir, const UnpackLimits& limits)
{
    return Unpacker(zipPath, destDir, {}, limits).run();
}

} // namespace vantora
