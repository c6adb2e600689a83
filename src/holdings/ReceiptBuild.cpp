/*
 * Builds the receipt database from its fixed table list, load order and input files. makeRcptMdb
 * first reads the branch code from Param.txt and returns that read's error as a failed result,
 * with no build step, when the read fails.
 */
#include "holdings/ReceiptBuild.h"

#include "branch/ParamFile.h"
#include "holdings/ReceiptTables.h"

namespace vantora::holdings {

QString receiptReplaceQuestion()
{
    return QStringLiteral("File Already Exists !!!\r\nWant to Override?");
}

BuildResult buildReceiptDatabase(const BuildOptions& options)
{
    FreshBuild build;
    build.kind = ArchiveKind::Receipt;
    build.tables = receiptTables();
    build.loadOrder = receiptLoadOrder();
    build.inputFiles = receiptInputFiles();
    build.question = receiptReplaceQuestion();
    return runFreshBuild(options, build);
}

BuildResult makeRcptMdb(AskYesNo ask, std::function<void(int, const QString&)> progress)
{
    QString error;
    const auto branch = ParamFile::readBranchCode(&error);
    if (!branch)
        return BuildResult::failed(error);
    return buildReceiptDatabase(homeBuildOptions(*branch, std::move(ask), std::move(progress)));
}

} // namespace vantora::holdings
