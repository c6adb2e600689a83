#pragma once
#include "accountsdb/AccountsBuilder.h"
#include "accountsdb/loader/TableDef.h"
#include "transfer/ArchiveName.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace vantora::holdings {

// Asks a Yes/No question; true for Yes.
using AskYesNo = std::function<bool(const QString& text, const QString& title)>;

// The accounts build's options (folder, branch, key, today, order of dates, progress) and the
// question before an existing database is replaced; without one it is replaced.
struct BuildOptions : accountsdb::BuildOptions {
    AskYesNo ask;
};

// The options of a build that a download runs (see accountsdb::homeBuildOptions).
BuildOptions homeBuildOptions(const QString& branch, AskYesNo ask, std::function<void(int, const QString&)> progress);

// What one kind of fresh build needs: its tables, the order of their loads, the files that
// go after a complete build (the archive is added) and the question before a replacement.
struct FreshBuild {
    ArchiveKind kind = ArchiveKind::Holding;
    std::vector<loader::TableDef> tables;
    std::vector<std::string> loadOrder;
    QStringList inputFiles;
    QString question;
};

// Makes <word><branch>.mdb in the data folder anew from its input files: the old database is
// replaced only by a complete new one, and on any failure it stays as it was with every input
// file and the archive. After a complete build the input files and the archive are deleted,
// unless values were left empty: then they stay, and a warning says how many and which.
// `declined` when the user kept the existing database.
// Never throws.
BuildResult runFreshBuild(const BuildOptions& options, const FreshBuild& build);

// "Confirmation", the title of the question.
QString confirmationTitle();

} // namespace vantora::holdings
