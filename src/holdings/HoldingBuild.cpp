/*
 * Builds the holding database by filling one fresh build with the holding kind, the single HOLD
 * table, its input file and the replace question, then handing it to runFreshBuild; importToMdb
 * only adds the home's build options.
 */
#include "holdings/HoldingBuild.h"

#include "holdings/HoldingTable.h"
#include "transfer/ArchiveName.h"

namespace vantora::holdings {

QString holdingReplaceQuestion()
{
    return QStringLiteral("File Already exists!!!\r\nWant to Override?");
}

BuildResult buildHoldingDatabase(const BuildOptions& options)
{
    FreshBuild build;
    build.kind = ArchiveKind::Holding;
    // The table and input file are set only when archiveFileName accepts the branch.
    if (archiveFileName(ArchiveKind::Holding, options.branch)) {
        build.tables = {holdingTable(options.branch)};
        build.inputFiles = {holdingInputFile(options.branch)};
    }
    build.question = holdingReplaceQuestion();
    return runFreshBuild(options, build);
}

BuildResult importToMdb(const QString& branch, AskYesNo ask, std::function<void(int, const QString&)> progress)
{
    return buildHoldingDatabase(homeBuildOptions(branch, std::move(ask), std::move(progress)));
}

} // namespace vantora::holdings
