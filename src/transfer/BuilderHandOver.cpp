/*
 * Holds one builder and its input file names per ArchiveKind in a process-wide map. setBuilder
 * adds or removes entries, and builderInputs fills the branch code into the names. runBuilder
 * turns a missing builder or any exception into a failed BuildResult with a message.
 */
#include "transfer/BuilderHandOver.h"

#include <exception>
#include <map>

namespace vantora {

namespace {

struct Registered {
    Builder build;
    QStringList inputs;
};

std::map<ArchiveKind, Registered>& builders()
{
    // A function-local static is created on first use, so registering a builder during startup
    // never touches an unconstructed map.
    static std::map<ArchiveKind, Registered> table;
    return table;
}

} // namespace

void setBuilder(ArchiveKind kind, Builder builder, QStringList inputs)
{
    // Registering a kind again replaces its earlier builder and input names.
    if (builder)
        builders()[kind] = Registered{std::move(builder), std::move(inputs)};
    else
        builders().erase(kind);
}

void setBuilder(ArchiveKind kind, std::function<BuildResult()> builder)
{
    if (builder)
        setBuilder(kind, Builder([b = std::move(builder)](const BuildProgress&) { return b(); }));
    else
        setBuilder(kind, Builder());
}

bool hasBuilder(ArchiveKind kind)
{
    return builders().count(kind) != 0;
}

QStringList builderInputs(ArchiveKind kind, const QString& branch)
{
    auto it = builders().find(kind);
    if (it == builders().end())
        return {};
    // The names are copied, so the stored "<branch>" placeholders stay intact for later branches.
    // For example, "HOLD<branch>.txt" with "012" gives "HOLD012.txt".
    QStringList names = it->second.inputs;
    for (QString& n : names)
        n.replace(QLatin1String("<branch>"), branch);
    return names;
}

BuildResult runBuilder(ArchiveKind kind, const BuildProgress& progress)
{
    const auto it = builders().find(kind);
    if (it == builders().end()) {
        return BuildResult::failed(QStringLiteral("The %1 database cannot be built: no builder is set up for %2 archives.")
                                       .arg(archiveDescription(kind), archiveWord(kind)));
    }
    // A copy, so that a builder that replaces itself in the table is not destroyed while it runs.
    const Builder builder = it->second.build;
    try {
        // An empty progress is replaced by a no-op, so builders may call it without checking it
        // first.
        return builder(progress ? progress : BuildProgress([](int, const QString&) {}));
    } catch (const std::exception& e) {
        return BuildResult::failed(QStringLiteral("The build of the %1 database failed: %2")
                                       .arg(archiveDescription(kind), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        return BuildResult::failed(QStringLiteral("The build of the %1 database failed.").arg(archiveDescription(kind)));
    }
}

} // namespace vantora
