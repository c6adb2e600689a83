#include "reports/export/QueryExport.h"

#include "platform/Files.h"
#include "platform/Home.h"
#include "reports/list/ReportList.h"

#include <QDir>

#include <cerrno>

namespace vantora::reports {

namespace {

using Ending = db::TypedQuery::Ending;
using db::wire::ExportForm;

// A file step of the platform, its failure boxed with the system's error number (EIO when the
// system gave none).
std::optional<Message> fileStep(const FileStatus& step)
{
    if (step.ok())
        return std::nullopt;
    return numberedError(step.message(), step.numberOr(EIO));
}

} // namespace

Message typedQueryFailure(const db::TypedQuery& query, const FileStatus& unwritten)
{
    switch (query.ending()) {
    case Ending::Stopped:
        return queryStopped();
    case Ending::Failed:
        return numberedError(query.failure().text(), query.failure().code());
    case Ending::Unwritten:
        return numberedError(unwritten.message(), unwritten.numberOr(EIO));
    case Ending::OtherVersion: // nothing failed: the clerk has a step to take
        return Message{query.failure().text(), vbExclamation};
    default: // no answer, so no number of the engine's
        return Message{query.failure().text(), vbCritical, QStringLiteral("Error")};
    }
}

Message noDataForFilter()
{
    return Message{QStringLiteral(" Not any data selected for you for this Filter"), vbOKOnly,
                   QStringLiteral("No Data Found")};
}

// Written under the spelling of a file that is there already, as the name finds it, the
// owner's alone (it holds client trades).
HtmlExport::HtmlExport(const QString& path) : path_(path), file_(resolveCase(path), kOwnerOnly) {}

std::optional<Message> HtmlExport::start(const db::Database& db, const QString& sql, const db::QueryBounds& bounds)
{
    if (!file_.open(nullptr))
        return fileStep(file_.status());
    query_.start(db, sql, ExportForm::Html, [this](const char* data, qsizetype size) { return file_.write(data, size); },
                 bounds);
    return std::nullopt;
}

Outcome HtmlExport::finish()
{
    Outcome out;
    if (query_.ending() != Ending::Done) {
        file_.discard(); // nothing of it stays while the box is up
        return out.say(typedQueryFailure(query_, file_.status()));
    }
    file_.commit(nullptr);
    if (const std::optional<Message> written = fileStep(file_.status()))
        return out.say(*written);
    if (query_.rowCount() == 0)
        return out.say(noDataForFilter());
    return out.say(Message{QStringLiteral(" Check your File in ") + QDir::toNativeSeparators(path_)});
}

std::optional<Message> TextExport::start(const db::Database& db, const QString& sql, const db::QueryBounds& bounds)
{
    if (const std::optional<Message> made = fileStep(spool_.create(Home::root())))
        return made;
    query_.start(db, sql, ExportForm::Text,
                 [this](const char* data, qsizetype size) {
                     spooled_ = spool_.write(data, static_cast<size_t>(size));
                     return spooled_.ok();
                 },
                 bounds);
    return std::nullopt;
}

std::optional<Message> TextExport::failure() const
{
    if (query_.ending() == Ending::Done)
        return std::nullopt;
    return typedQueryFailure(query_, spooled_);
}

Outcome TextExport::save(const QString& path, const QString& listEntry)
{
    Outcome out;
    out.accepted = false;
    AtomicFile file(resolveCase(path), kOwnerOnly);
    if (file.open(nullptr)) {
        if (const std::optional<Message> read = fileStep(spool_.copyTo(file)))
            return out.say(*read);
        file.commit(nullptr);
    }
    if (const std::optional<Message> written = fileStep(file.status()))
        return out.say(*written);
    if (query_.rowCount() == 0)
        return out.say(noDataForFilter());
    if (const std::optional<Message> recorded = fileStep(recordReport(listEntry)))
        return out.say(*recorded);
    out.accepted = true;
    return out;
}

} // namespace vantora::reports
