/*
 * Runs one fresh database build for a download. homeBuildOptions extends the accounts build's
 * options with a Yes/No question. runFreshBuild turns those options and a FreshBuild description
 * into a loader request, runs it, and, when values were left empty, puts first a warning that
 * names them and the files kept. Any exception becomes a failed result.
 */
#include "holdings/FreshBuild.h"

#include "accountsdb/loader/DatabaseBuild.h"
#include "platform/Files.h"

namespace vantora::holdings {

namespace {

QString problemWarning(const BuildResult& report, const QString& dbName, const QString& dataDir,
                       const QStringList& inputs)
{
    // Only the cleanup files still present in the data folder, in any letter case, are named as
    // kept.
    QStringList kept;
    for (const QString& name : inputs) {
        if (existsAnyCase(dataDir + QLatin1Char('/') + name))
            kept << name;
    }
    // For example, a count of 1 reads "1 value ... was left empty", while a count of 3 reads "3
    // values ... were left empty".
    QString text = report.problemCount == 1
                       ? QStringLiteral("%1 was built, but 1 value could not be stored and was left empty:")
                             .arg(dbName)
                       : QStringLiteral("%1 was built, but %2 values could not be stored and were left empty:")
                             .arg(dbName)
                             .arg(report.problemCount);
    for (const QString& p : report.problems)
        text += QStringLiteral("\r\n") + p;
    // The list may be shorter than the count: a count of 12 with 10 listed adds "and 2 more."
    if (report.problemCount > report.problems.size())
        text += QStringLiteral("\r\nand %1 more.").arg(report.problemCount - report.problems.size());
    // Two kept files read, for example, "A and B are kept."
    if (!kept.isEmpty())
        text += QStringLiteral("\r\n%1 %2 kept.")
                    .arg(kept.join(QStringLiteral(" and ")), kept.size() == 1 ? QStringLiteral("is")
                                                                              : QStringLiteral("are"));
    return text;
}

} // namespace

BuildOptions homeBuildOptions(const QString& branch, AskYesNo ask, std::function<void(int, const QString&)> progress)
{
    BuildOptions o;
    // Only the base part is assigned from the accounts options, and ask is set after it.
    static_cast<accountsdb::BuildOptions&>(o) = accountsdb::homeBuildOptions(branch, std::move(progress));
    o.ask = std::move(ask);
    return o;
}

QString confirmationTitle()
{
    return QStringLiteral("Confirmation");
}

BuildResult runFreshBuild(const BuildOptions& options, const FreshBuild& build)
{
    try {
        const auto dbName = databaseFileName(build.kind, options.branch);
        const auto archive = archiveFileName(build.kind, options.branch);
        // An invalid branch returns a failure before any request is built, so no file is touched.
        if (!dbName || !archive)
            return BuildResult::failed(
                QStringLiteral("The branch code \"%1\" is not three digits; no %2 database was built.")
                    .arg(options.branch, archiveDescription(build.kind)));
        loader::BuildRequest rq = accountsdb::buildRequest(options);
        rq.databasePath = options.dataDir + QLatin1Char('/') + *dbName;
        rq.skipEmptyLines = true;
        rq.fresh = true;
        if (options.ask)
            rq.confirmReplace = [&] { return options.ask(build.question, confirmationTitle()); };
        rq.tables = build.tables;
        rq.loadOrder = build.loadOrder;
        rq.cleanupFiles = build.inputFiles;
        // The archive is cleaned up along with the input files.
        rq.cleanupFiles << *archive;
        BuildResult result = loader::runBuild(rq);
        // The warning is prepended so it comes before any warnings the loader gave.
        if (result.problemCount > 0)
            result.warnings.prepend(problemWarning(result, *dbName, rq.dataDir, rq.cleanupFiles));
        return result;
    } catch (const std::exception& e) {
        return BuildResult::failed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return BuildResult::failed(QStringLiteral("The %1 database build stopped.").arg(archiveDescription(build.kind)));
    }
}

} // namespace vantora::holdings
