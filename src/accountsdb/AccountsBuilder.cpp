/*
 * Turns build options into a loader::BuildRequest and runs the accounts database build through
 * loader::runBuild. makeVantMdb reads the branch code from Param.txt, fills the options from the
 * settings and the home's DATA folder through homeBuildOptions, adds the rebuild question, then
 * hands over to buildAccountsDatabase. buildAccountsDatabase checks the branch code before any
 * path is made and adds the table list and the files to delete. Both entry points catch every
 * exception and return it as a failed BuildResult.
 */
#include "accountsdb/AccountsBuilder.h"

#include "accountsdb/AccountsTables.h"
#include "accountsdb/loader/DatabaseBuild.h"
#include "branch/BranchCode.h"
#include "branch/ParamFile.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/Settings.h"

namespace vantora::accountsdb {

namespace {

// The name is built as spelled, e.g. "/data" and "012" give "/data/VANT012.mdb"; only
// accountsDatabasePath passes it through resolveCase.
QString databaseFile(const QString& dataDir, const QString& branch)
{
    return dataDir + QStringLiteral("/VANT") + branch + QStringLiteral(".mdb");
}

} // namespace

loader::BuildRequest buildRequest(const BuildOptions& options)
{
    loader::BuildRequest rq;
    rq.dataDir = options.dataDir;
    rq.key = options.key;
    rq.keyRefusal = options.keyRefusal;
    // confirmAnew stays empty unless a question callback was given; the wrapper supplies the
    // "Confirmation" title, so the loader asks with the text alone.
    if (options.askBuildAnew)
        rq.confirmAnew = [ask = options.askBuildAnew](const QString& question) {
            return ask(question, QStringLiteral("Confirmation"));
        };
    // An invalid (default) date is replaced by the current date here, once, so the whole build
    // shares one "today".
    rq.today = options.today.isValid() ? options.today : QDate::currentDate();
    rq.dayFirst = options.dayFirst;
    rq.progress = options.progress;
    return rq;
}

QString accountsDatabasePath(const QString& dataDir, const QString& branch)
{
    return resolveCase(databaseFile(dataDir, branch));
}

BuildResult buildAccountsDatabase(const BuildOptions& options)
{
    try {
        // Checked first so that no file name is ever made from a bad code; the failure message
        // quotes the code as given.
        if (!isValidBranchCode(options.branch))
            return BuildResult::failed(
                QStringLiteral("The branch code \"%1\" is not three digits; no database was built.").arg(options.branch));
        loader::BuildRequest rq = buildRequest(options);
        rq.databasePath = databaseFile(options.dataDir, options.branch);
        rq.tables = accountsTables();
        // The 16 input file names, and then the branch's VANT<branch>.zip, become the files the
        // build removes afterwards.
        rq.cleanupFiles = accountsInputFiles();
        rq.cleanupFiles << accountsArchiveName(options.branch);
        return loader::runBuild(rq);
    } catch (const std::exception& e) {
        return BuildResult::failed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return BuildResult::failed(QStringLiteral("The accounts database build stopped."));
    }
}

BuildOptions homeBuildOptions(const QString& branch, std::function<void(int, const QString&)> progress)
{
    const AppSettings settings = AppSettings::load();
    BuildOptions o;
    o.dataDir = Home::data();
    o.branch = branch;
    o.key = settings.dbPassword;
    o.keyRefusal = settings.dbPasswordRefusal;
    o.today = QDate::currentDate();
    o.dayFirst = settings.dayFirst;
    o.progress = std::move(progress);
    return o;
}

BuildResult makeVantMdb(std::function<void(int, const QString&)> progress,
                        std::function<bool(const QString& text, const QString& title)> askBuildAnew)
{
    try {
        QString error;
        // Without a readable branch code, ParamFile's error text is the whole result and no
        // settings are loaded.
        const auto branch = ParamFile::readBranchCode(&error);
        if (!branch)
            return BuildResult::failed(error);
        BuildOptions options = homeBuildOptions(*branch, std::move(progress));
        options.askBuildAnew = std::move(askBuildAnew);
        return buildAccountsDatabase(options);
    } catch (const std::exception& e) {
        return BuildResult::failed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return BuildResult::failed(QStringLiteral("The accounts database build stopped."));
    }
}

} // namespace vantora::accountsdb
