#include "accountsdb/loader/DatabaseBuild.h"

#include "accountsdb/loader/SealedTempFiles.h"
#include "accountsdb/loader/Schema.h"
#include "accountsdb/loader/RowReader.h"
#include "accountsdb/loader/TableLoader.h"
#include "platform/DatabaseFile.h"
#include "platform/Db.h"
#include "platform/FileLock.h"
#include "platform/FileMove.h"
#include "platform/FileWrites.h"
#include "platform/Files.h"
#include "platform/TemporaryFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace vantora::loader {

namespace {

// A build failure before or during the transaction; its text is the report's message.
struct Refusal {
    QString text;
};

// Percent over the whole build, reported only when it or the step changes.
class Progress {
public:
    explicit Progress(const std::function<void(int, const QString&)>& sink) : sink_(sink) {}
    void report(int percent, const QString& step)
    {
        percent = std::clamp(percent, 0, 100);
        if (!sink_ || (percent == last_ && step == lastStep_))
            return;
        last_ = percent;
        lastStep_ = step;
        sink_(percent, step);
    }

private:
    const std::function<void(int, const QString&)>& sink_;
    int last_ = -1;
    QString lastStep_;
};

struct InputFile {
    const TableDef* table = nullptr;
    QString path;  // as found on disk
    QString label; // its name, as messages show it
    int64_t size = 0;
};

const char* const kDatabaseFileSuffixes[] = {"", "-journal", "-wal", "-shm"};

void removeDatabaseFiles(const QString& path)
{
    for (const char* suffix : kDatabaseFileSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

// The working copy's files and its lock, recorded as temporaries while the build runs: a program
// killed meanwhile leaves them to the next start, not to the next build.
class WorkRecords {
public:
    explicit WorkRecords(const QString& workPath)
    {
        records_.emplace_back(workPath + QStringLiteral(".lock"));
        for (const char* suffix : kDatabaseFileSuffixes)
            records_.emplace_back(workPath + QLatin1String(suffix));
    }

private:
    std::vector<TemporaryRecord> records_;
};

QString joined(const std::vector<std::string>& names)
{
    QStringList l;
    for (const std::string& n : names)
        l << QString::fromStdString(n);
    return l.join(QStringLiteral(", "));
}

void insertSeedRows(db::Database& db, const TableDef& table)
{
    if (table.seedRows.empty())
        return;
    std::string sql = "INSERT INTO " + quoteIdent(table.name) + " (";
    std::string values;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        sql += (i ? ", " : "") + quoteIdent(table.columns[i].name);
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    auto st = db.prepare(sql + ") VALUES (" + values + ")");
    for (const auto& row : table.seedRows) {
        for (size_t i = 0; i < table.columns.size(); ++i) {
            if (i < row.size())
                st.bind(static_cast<int>(i + 1), std::string_view(row[i]));
            else
                st.bindNull(static_cast<int>(i + 1));
        }
        st.run();
    }
}

bool tableHasRows(db::Database& db, const TableDef& table)
{
    auto st = db.prepare("SELECT EXISTS (SELECT 1 FROM " + quoteIdent(table.name) + ")");
    return st.step() && st.getInt(0) != 0;
}

void dropIndexes(db::Database& db, const TableDef& table)
{
    for (const IndexDef& ix : table.indexes)
        db.exec("DROP INDEX IF EXISTS " + quoteIdent(ix.name));
}

void createIndexes(db::Database& db, const TableDef& table)
{
    for (const IndexDef& ix : table.indexes)
        db.exec(createIndexSql(table, ix));
}

// The input file of every loaded table, found without regard to letter case.
std::vector<InputFile> locateInputs(const BuildRequest& rq, const QString& dbName, int64_t& totalBytes)
{
    std::vector<InputFile> inputs;
    QStringList missingFiles;
    totalBytes = 0;
    std::vector<const TableDef*> order;
    for (const TableDef& t : rq.tables)
        order.push_back(&t);
    if (!rq.loadOrder.empty()) {
        order.clear();
        for (const std::string& name : rq.loadOrder) {
            const auto t = std::find_if(rq.tables.begin(), rq.tables.end(), [&](const TableDef& d) { return d.name == name; });
            if (t == rq.tables.end())
                throw Refusal{QStringLiteral("%1 was not changed: it has no table %2.").arg(dbName, QString::fromStdString(name))};
            order.push_back(&*t);
        }
        // A loaded table the order leaves out loads last.
        for (const TableDef& t : rq.tables) {
            if (std::find(order.begin(), order.end(), &t) == order.end())
                order.push_back(&t);
        }
    }
    for (const TableDef* table : order) {
        const TableDef& t = *table;
        if (!t.loaded())
            continue;
        const QString name = QString::fromStdString(t.file);
        const QString found = findInFolder(rq.dataDir, name);
        if (found.isEmpty() || !QFileInfo(found).isFile()) {
            missingFiles << name;
            continue;
        }
        InputFile in{&t, found, QFileInfo(found).fileName(), QFileInfo(found).size()};
        totalBytes += in.size;
        inputs.push_back(in);
    }
    if (!missingFiles.isEmpty())
        throw Refusal{QStringLiteral("%1 was not changed: %2 %3 missing in %4.")
                          .arg(dbName, missingFiles.join(QStringLiteral(", ")),
                               missingFiles.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"), rq.dataDir)};
    return inputs;
}

// Which tables exist; refuses when an existing one lacks a column that its load fills.
std::vector<bool> checkExistingTables(db::Database& db, const BuildRequest& rq, const QString& dbName)
{
    std::vector<bool> exists(rq.tables.size(), false);
    QStringList lacking;
    for (size_t i = 0; i < rq.tables.size(); ++i) {
        const TableDef& t = rq.tables[i];
        const auto name = findTable(db, t.name);
        exists[i] = name.has_value();
        if (!name || !t.loaded())
            continue;
        const auto missing = missingLoadColumns(db, t);
        if (!missing.empty())
            lacking << QStringLiteral("the table %1 has no column %2 (needed for %3)")
                           .arg(QString::fromStdString(*name), joined(missing), QString::fromStdString(t.file));
    }
    if (!lacking.isEmpty())
        throw Refusal{QStringLiteral("%1 was not changed: %2.").arg(dbName, lacking.join(QStringLiteral("; ")))};
    return exists;
}

// The database a build makes or changes, and the working copy it is built in.
struct Target {
    QString dbName;
    QString folder;
    QString existing;  // the database as found; empty when there is none
    bool isNew = true; // made anew: nothing of an existing one is read or kept
    QString finalPath;
    QString workPath;
    QString keptAs; // the old file's name from now on, when one the key did not open is built anew
};

Target findTarget(const BuildRequest& rq)
{
    const QFileInfo dbInfo(rq.databasePath);
    Target t;
    t.dbName = dbInfo.fileName();
    t.folder = dbInfo.absolutePath();
    t.existing = findInFolder(dbInfo.path(), t.dbName);
    t.isNew = t.existing.isEmpty() || rq.fresh;
    t.finalPath = t.existing.isEmpty() ? rq.databasePath : t.existing;
    t.workPath = t.finalPath + QStringLiteral(".building");
    return t;
}

// The working copy is this build's alone: another build of the same database (another window,
// another copy of the program) is refused rather than raced.
void lockWork(FileLock& workLock, const QString& dbName)
{
    QString holder;
    switch (workLock.tryLock(&holder)) {
    case FileLock::Taken:
        return;
    case FileLock::HeldElsewhere:
        throw Refusal{QStringLiteral("%1 was not changed: another build of it is running (%2).").arg(dbName, holder)};
    case FileLock::Failed:
        throw Refusal{QStringLiteral("%1 was not changed: %2.").arg(dbName, holder)};
    }
}

// Whether something has the name, in any letter case (a link that leads nowhere too).
bool nameTaken(const QString& path)
{
    return existsAnyCase(path) || QFileInfo(path).isSymLink();
}

// A name beside `path` that nothing has: "<name>.old", else "<name>.old2" and on.
QString freeOldName(const QString& path)
{
    QString name = path + QStringLiteral(".old");
    for (int n = 2; nameTaken(name); ++n)
        name = path + QStringLiteral(".old%1").arg(n);
    return name;
}

// An existing database the key does not open: with the user's yes it is built anew from the
// input files, and the old file stays under another name; otherwise nothing changes.
void askBuildAnew(const BuildRequest& rq, Target& target, const db::Error& e)
{
    const Refusal unchanged{QStringLiteral("%1 was not changed: %2").arg(target.dbName, e.text())};
    if (!e.otherKey() || !rq.confirmAnew)
        throw unchanged;
    const QString keptAs = freeOldName(target.existing);
    const QString question =
        QStringLiteral("%1\n\nBuild %2 anew from the archive, encrypted with the password in Settings.ini?\n"
                       "Yes: the new database takes its place; the old file is kept as %3 and opens only as it did "
                       "before.\nNo: nothing changes.")
            .arg(e.text(), target.dbName, QFileInfo(keptAs).fileName());
    if (!rq.confirmAnew(question))
        throw unchanged;
    target.isNew = true;
    target.keptAs = keptAs;
}

// Which tables the database has. An existing one must open with the key and hold the columns of
// every load before anything changes.
std::vector<bool> checkOriginal(const BuildRequest& rq, Target& target, Progress& progress)
{
    if (target.isNew)
        return std::vector<bool>(rq.tables.size(), false);
    db::Database original;
    try {
        original = db::Database::openExisting(target.existing, rq.key);
    } catch (const db::Error& e) {
        askBuildAnew(rq, target, e);
        return std::vector<bool>(rq.tables.size(), false);
    }
    progress.report(2, QStringLiteral("Checking the tables"));
    return checkExistingTables(original, rq, target.dbName);
}

void makeWorkingCopy(const Target& target)
{
    removeDatabaseFiles(target.workPath);
    if (target.isNew)
        return;
    QString why;
    if (!copyFile(target.existing, target.workPath, &why)) {
        removeDatabaseFiles(target.workPath);
        throw Refusal{QStringLiteral("%1 was not changed: its working copy could not be made (%2).").arg(target.dbName, why)};
    }
}

db::Database openWorkingCopy(const BuildRequest& rq, const Target& target)
{
    db::Database db = openWithSealedTempFiles([&] {
        return target.isNew ? db::Database::openOrCreate(target.workPath, rq.key)
                            : db::Database::openExisting(target.workPath, rq.key);
    });
    // Memory stays bounded on a big branch: a 16 MB page cache, and index sorts that spill
    // to sealed temporary files (sorted by two helper threads). The working copy needs no
    // rollback journal: a failed build deletes it. Zeroing the pages a reload frees would
    // only slow it: the old file, which the copy replaces, is not wiped either.
    db.exec("PRAGMA cache_size = -16384");
    db.exec("PRAGMA temp_store = FILE");
    db.exec("PRAGMA threads = 2");
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA secure_delete = OFF");
    return db;
}

void createMissingTables(db::Database& db, const BuildRequest& rq, const std::vector<bool>& exists)
{
    for (size_t i = 0; i < rq.tables.size(); ++i) {
        if (exists[i])
            continue;
        db.exec(createTableSql(rq.tables[i]));
        insertSeedRows(db, rq.tables[i]);
    }
}

// Progress runs over the input bytes twice: once for the loads and once for the indexes of the
// tables they fill, which take about as long on a big branch.
class BytePercent {
public:
    BytePercent(const std::vector<InputFile>& inputs, int64_t totalBytes)
    {
        int64_t indexedBytes = 0;
        for (const InputFile& in : inputs)
            indexedBytes += in.table->indexes.empty() ? 0 : in.size;
        total_ = static_cast<double>(std::max<int64_t>(1, totalBytes + indexedBytes));
    }
    int at(int64_t bytesInFile) const { return 3 + static_cast<int>(95.0 * static_cast<double>(done_ + bytesInFile) / total_); }
    void add(int64_t bytes) { done_ += bytes; }

private:
    double total_ = 1;
    int64_t done_ = 0;
};

// A table about to be loaded: emptied with its indexes dropped (Replace), or appended to.
void prepareLoad(db::Database& db, const TableDef& t)
{
    if (t.mode == LoadMode::Replace) {
        // Indexes are rebuilt after the load, which is quicker than keeping them up.
        dropIndexes(db, t);
        db.exec("DELETE FROM " + quoteIdent(t.name));
    } else if (tableHasRows(db, t)) {
        // Kept up during the load: only the new rows enter them, where building them again
        // would sort the whole history.
        createIndexes(db, t);
    } else {
        dropIndexes(db, t);
    }
}

void loadInputs(db::Database& db, const BuildRequest& rq, const std::vector<InputFile>& inputs, BytePercent& percent,
                Progress& progress, BuildResult& result)
{
    LoadContext ctx;
    const QDate today = rq.today.isValid() ? rq.today : QDate::currentDate();
    ctx.today = Ymd{today.year(), today.month(), today.day()};
    ctx.dayFirst = rq.dayFirst;
    ctx.skipEmptyLines = rq.skipEmptyLines;
    for (const InputFile& in : inputs) {
        const QString step = QStringLiteral("Loading %1").arg(in.label);
        progress.report(percent.at(0), step);
        ctx.onBytes = [&](int64_t bytes) { progress.report(percent.at(bytes), step); };
        prepareLoad(db, *in.table);
        const LoadStats stats = loadTable(db, *in.table, in.path, in.label, ctx);
        result.problemCount += stats.problemCount;
        for (const QString& p : stats.problems) {
            if (result.problems.size() < static_cast<qsizetype>(RowReader::kProblemTexts))
                result.problems << p;
        }
        percent.add(in.size);
    }
}

void indexTables(db::Database& db, const BuildRequest& rq, const std::vector<InputFile>& inputs, BytePercent& percent,
                 Progress& progress)
{
    for (const TableDef& t : rq.tables) {
        if (t.indexes.empty())
            continue;
        const auto in = std::find_if(inputs.begin(), inputs.end(), [&](const InputFile& f) { return f.table == &t; });
        progress.report(percent.at(0), QStringLiteral("Indexing %1").arg(QString::fromStdString(t.name)));
        createIndexes(db, t);
        percent.add(in == inputs.end() ? 0 : in->size);
    }
}

// Phases 3 to 5 in one transaction on the working copy, which is made owner-only; on any failure
// the copy is deleted. `result` gets the values left empty.
void buildWorkingCopy(const BuildRequest& rq, const Target& target, const std::vector<InputFile>& inputs,
                      int64_t totalBytes, const std::vector<bool>& exists, Progress& progress, BuildResult& result)
{
    db::Database db;
    try {
        db = openWorkingCopy(rq, target);
        {
            db::Transaction tx(db);
            // 3. Missing tables, with their seed rows.
            progress.report(3, QStringLiteral("Creating the tables"));
            createMissingTables(db, rq, exists);
            // 4. The loads, in list order.
            BytePercent percent(inputs, totalBytes);
            loadInputs(db, rq, inputs, percent, progress, result);
            // 5. Indexes for the readers.
            indexTables(db, rq, inputs, percent, progress);
            progress.report(99, QStringLiteral("Saving %1").arg(target.dbName));
            tx.commit();
        }
        db.close();
        // Names, PANs, balances and passwords: for the owner's eyes only.
        if (!QFile::setPermissions(target.workPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw Refusal{QStringLiteral("%1 was not changed: the new database could not be made owner-only.").arg(target.dbName)};
    } catch (...) {
        db.close();
        removeDatabaseFiles(target.workPath);
        throw;
    }
}

// link() on a file system without hard links (vfat, exfat, many network shares), or on a file
// that has all the names it may have.
bool noHardLink(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// The old file of a database built anew gets its other name just before the new one moves in.
// Where the file system has hard links that is a second name, so the database keeps its own until
// the new one replaces it in one step. Elsewhere the old file itself is renamed: true then, and
// until the new one is in place there is no file under the database's name.
bool keepOldFile(const Target& target)
{
    FileStatus kept = linkFile(target.existing, target.keptAs);
    if (kept.ok())
        return false;
    if (noHardLink(kept.number())) {
        // A rename would replace what took the name since it was asked about; a link would not.
        kept = nameTaken(target.keptAs) ? FileStatus::ofErrno(EEXIST) : renameFile(target.existing, target.keptAs);
        if (kept.ok())
            return true;
    }
    removeDatabaseFiles(target.workPath);
    throw Refusal{QStringLiteral("%1 was not changed: the old file could not be kept as %2 (%3).")
                      .arg(target.dbName, QFileInfo(target.keptAs).fileName(), kept.reason())};
}

// The new database did not take its place: the old file has its own name back and its other
// name goes; the message says where it is when its name cannot be given back.
QString notPlaced(const Target& target, bool oldRenamed, const FileStatus& moved)
{
    const QString notChanged = QStringLiteral("%1 was not changed: the new database could not take its place (%2).")
                                   .arg(target.dbName, moved.reason());
    if (target.keptAs.isEmpty())
        return notChanged;
    if (!oldRenamed) {
        QFile::remove(target.keptAs); // the old file is still in its place
        return notChanged;
    }
    if (const FileStatus back = renameFile(target.keptAs, target.existing); !back.ok())
        return QStringLiteral("%1 was not built: the new database could not take its place (%2), and the old file "
                              "could not have its name back (%3). It is %4: rename it to %1 to use it as before.")
            .arg(target.dbName, moved.reason(), back.reason(), target.keptAs);
    return notChanged;
}

// The complete database replaces the old one in one step. The new name is for good only once the
// folder is on the disk too; the database is in place all the same, so a failure there is a
// warning.
void putInPlace(const Target& target, BuildResult& result)
{
    const bool oldRenamed = !target.keptAs.isEmpty() && keepOldFile(target);
    if (const FileStatus moved = renameFile(target.workPath, target.finalPath); !moved.ok()) {
        removeDatabaseFiles(target.workPath);
        throw Refusal{notPlaced(target, oldRenamed, moved)};
    }
    if (!target.keptAs.isEmpty())
        result.warnings << QStringLiteral("The old %1, which did not open with the password in Settings.ini, is "
                                          "kept as %2.")
                               .arg(target.dbName, target.keptAs);
    if (const FileStatus synced = syncFolder(target.folder); !synced.ok())
        result.warnings << QStringLiteral("The folder of %1 could not be written to the disk (%2).")
                               .arg(target.dbName, synced.reason());
}

// 6. Clean-up: the build is done, so a file that stays is only a warning. Files with values
// left empty stay for another look.
void cleanUp(const BuildRequest& rq, Progress& progress, BuildResult& result)
{
    if (result.problemCount == 0) {
        progress.report(99, QStringLiteral("Deleting the input files"));
        for (const QString& name : rq.cleanupFiles) {
            QString error;
            if (!removeAnyCase(rq.dataDir + QLatin1Char('/') + name, &error))
                result.warnings << error;
        }
    }
    progress.report(100, QStringLiteral("Done"));
}

BuildResult build(const BuildRequest& rq)
{
    // Refused before anything is asked, locked, copied or deleted.
    db::requireKey(rq.key, rq.keyRefusal);
    Progress progress(rq.progress);
    Target target = findTarget(rq);
    // 1. Every input file must be there before anything changes.
    progress.report(0, QStringLiteral("Checking the input files"));
    int64_t totalBytes = 0;
    const std::vector<InputFile> inputs = locateInputs(rq, target.dbName, totalBytes);

    // 2. The database. The build works on a copy beside it (a new database under a temporary
    // name), which takes the database's name only once it is complete: a failure at any point
    // leaves the database as it was, and the copy needs no journal.
    progress.report(1, QStringLiteral("Opening %1").arg(target.dbName));
    // A database the program may not replace (a read-only file, a folder, a read-only folder) is
    // said by its name before anything is asked or built.
    if (const QString why = db::fileProblem(target.finalPath, db::Use::Write); !why.isEmpty())
        throw Refusal{QStringLiteral("%1 was not changed: %2").arg(target.dbName, why)};
    BuildResult result;
    if (!target.existing.isEmpty() && rq.fresh && rq.confirmReplace && !rq.confirmReplace()) {
        result.ok = result.declined = true;
        result.message = QStringLiteral("%1 was kept as it was.").arg(target.dbName);
        return result;
    }
    const WorkRecords recorded(target.workPath);
    FileLock workLock(target.workPath + QStringLiteral(".lock"));
    lockWork(workLock, target.dbName);
    const std::vector<bool> exists = checkOriginal(rq, target, progress);
    makeWorkingCopy(target);
    buildWorkingCopy(rq, target, inputs, totalBytes, exists, progress, result);
    putInPlace(target, result);
    result.ok = true;
    result.message = QStringLiteral("%1 was built from %2 files.").arg(target.dbName).arg(inputs.size());
    cleanUp(rq, progress, result);
    return result;
}

} // namespace

BuildResult runBuild(const BuildRequest& request)
{
    const QString dbName = QFileInfo(request.databasePath).fileName();
    const auto notChanged = [&](const QString& why) {
        return BuildResult::failed(QStringLiteral("%1 was not changed: %2").arg(dbName, why));
    };
    try {
        return build(request);
    } catch (const Refusal& r) {
        return BuildResult::failed(r.text);
    } catch (const LoadFailure& e) {
        return notChanged(e.text());
    } catch (const db::Error& e) {
        return notChanged(e.text());
    } catch (const std::exception& e) {
        return notChanged(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return notChanged(QStringLiteral("the build stopped."));
    }
}

} // namespace vantora::loader
