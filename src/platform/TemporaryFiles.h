#pragma once
#include <QByteArray>
#include <QString>

namespace vantora {

// The program's own temporary files beside the files it keeps, wherever they lie (the home, DATA,
// a folder the clerk named for an export):
//   ".<name>.vantora-<6 hex digits>"   a file being replaced (AtomicFile)
//   "<archive>.part"                   a download
//   "<database>.building", with "-journal", "-wal", "-shm" and ".lock"   a database build
//   ".unpack-<6 letters or digits>"    an unpack's staging folder
// A process that is killed leaves them behind, so each is recorded in the home while it exists:
// an entry of the folder ".temporaries" there (a symbolic link that names the file), made before
// the file and removed once the file is moved into place or removed. The next start removes what
// the entries name (removeLeftTemporaries). An entry costs one system call to make and one to
// remove, and is not synced: after a power cut the file may outlive its entry.
//
// Without a home (a test's bare folder) nothing is recorded. A record that cannot be made (a full
// disk) leaves the work to go on unrecorded.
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
// Whether `fileName` has the form of an unpack's staging folder.
bool isTemporaryFolderName(const QString& fileName);

// At start, with the home's lock held (no other copy of the program runs on it): removes each
// recorded temporary that is still as the program left it, and empties the record. Only a plain
// file of this user whose name has a temporary form is removed (or such a staging folder, with
// what is in it); a link is never followed, and anything else stays. Returns how many went.
int removeLeftTemporaries();

} // namespace vantora
