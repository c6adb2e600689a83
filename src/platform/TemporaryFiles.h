#pragma once
#include <QByteArray>
#include <QString>

namespace vantora {

// The program's own temporary files beside the files it keeps:
//   ".<name>.vantora-<6 hex digits>"   a file being replaced (AtomicFile), wherever the program
//                                      writes (the home, DATA, a folder the clerk named for an export)
//   "<archive>.part"                   a download, in DATA
//   "<database>.building", with "-journal", "-wal", "-shm" and ".lock"   a database build, in DATA
//   ".unpack-<6 letters or digits>"    an unpack's staging folder, in DATA
// A process that is killed leaves them behind, so each is recorded in the home while it exists:
// an entry of the folder ".temporaries" there (a symbolic link that names the file by its
// folder's real path), made before the file and removed once the file is moved into place or
// removed. The next start removes what the entries name (removeLeftTemporaries). An entry costs
// a few system calls to make and one to remove, and is not synced: after a power cut the file may
// outlive its entry.
//
// Without a home (a test's bare folder) nothing is recorded. A record that cannot be made (a full
// disk), or that is not the user's alone (TemporaryRecordTrust.h), leaves the work to go on
// unrecorded.
class TemporaryRecord {
public:
    TemporaryRecord() = default;
    // Records `path` (made absolute) as a temporary about to be made.
    explicit TemporaryRecord(const QString& path);
    // Forgets it.
    ~TemporaryRecord();
    TemporaryRecord(TemporaryRecord&& other) noexcept;
    TemporaryRecord& operator=(TemporaryRecord&& other) noexcept;
    TemporaryRecord(const TemporaryRecord&) = delete;
    TemporaryRecord& operator=(const TemporaryRecord&) = delete;

    // Removes the entry: the file is gone or in place.
    void forget();
    bool recorded() const { return !entry_.isEmpty(); }

private:
    QByteArray entry_;
};

// The folder of the entries: "<home>/.temporaries"; empty without a home.
QString temporaryRecordFolder();

// A new name for the temporary file that is to replace `target`: ".<name>.vantora-<6 hex digits>"
// beside it.
QString temporaryPathBeside(const QString& target);

// Whether `fileName` has the form of one of the program's temporary files (not the folder form).
bool isTemporaryFileName(const QString& fileName);
// Whether `fileName` has the form of a file being replaced: ".<name>.vantora-<6 hex digits>".
bool isReplacementName(const QString& fileName);
// Whether `fileName` has the form of a download's part or of a build's working files.
bool isDataTemporaryName(const QString& fileName);
// Whether `fileName` has the form of an unpack's staging folder.
bool isTemporaryFolderName(const QString& fileName);

// At start, with the home's lock held (no other copy of the program runs on it): removes each
// recorded temporary that the program could have made and that is still as it left it, and
// empties the record. The record is believed only where no one but the user could have written
// it (TemporaryRecordTrust.h) and where it holds nothing but links, as the program makes it; else
// nothing of it is removed, it is moved aside so that no later start believes it, and the start
// says why and where it went (takeLeftTemporariesNotice). What an entry names is removed only
// when it is a plain file of this user (or a staging folder, with what is in it) under a
// temporary's name, and where the program makes that kind: a file being replaced at exactly the
// path recorded, with no link or ".." on the way; the others in DATA (its real path). A link is
// never followed, and anything else stays. Returns how many went.
int removeLeftTemporaries();

// What the last removeLeftTemporaries() found unsafe, for the first window to say once: the home or
// its record not the user's alone, the record no folder or holding more than links, and where
// the record went. Empty when nothing; taking empties it.
QString takeLeftTemporariesNotice();

} // namespace vantora
