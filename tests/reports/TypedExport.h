#pragma once
// A typed statement run as the bill's query mode runs it, through the query worker; the test
// has no window to serve, so it waits for the answer here.
#include "QueryWorker.h"
#include "platform/TextCodec.h"
#include "reports/export/QueryExport.h"

#include <QStringList>

#include <optional>

namespace vantora::test {

// The statement's answer as the text export lays it out, line by line (the head line first;
// none without rows), or nothing with the box in `failure`. A worker still running after
// `stopAfterMs` is stopped, as the clerk would.
inline std::optional<QStringList> typedLines(const db::Database& db, const QString& sql, Message* failure,
                                             const db::QueryBounds& bounds = {}, int stopAfterMs = 60'000)
{
    useQueryWorker();
    QByteArray file;
    db::TypedQuery query;
    query.start(db, sql, db::wire::ExportForm::Text,
                [&file](const char* data, qsizetype size) {
                    file.append(data, size);
                    return true;
                },
                bounds);
    if (!query.waitForAnswer(stopAfterMs))
        query.stop();
    if (query.ending() != db::TypedQuery::Ending::Done) {
        *failure = reports::typedQueryFailure(query);
        return std::nullopt;
    }
    QStringList lines = fromCp1252(file).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

// The HTML export of a typed statement to `path`: its boxes.
inline Outcome typedHtml(const db::Database& db, const QString& sql, const QString& path,
                         const db::QueryBounds& bounds = {})
{
    useQueryWorker();
    reports::HtmlExport html(path);
    if (const std::optional<Message> failed = html.start(db, sql, bounds))
        return Outcome().say(*failed);
    html.query().waitForAnswer(60'000);
    return html.finish();
}

// The text export of a typed statement, saved to `path` with `listEntry` for the report list
// once the answer is there: its boxes, accepted when the viewer is to show it.
inline Outcome typedText(const db::Database& db, const QString& sql, const QString& path, const QString& listEntry,
                         const db::QueryBounds& bounds = {})
{
    useQueryWorker();
    reports::TextExport text;
    std::optional<Message> failed = text.start(db, sql, bounds);
    if (!failed) {
        text.query().waitForAnswer(60'000);
        failed = text.failure();
    }
    if (failed) {
        Outcome out;
        out.accepted = false;
        return out.say(*failed);
    }
    return text.save(path, listEntry);
}

} // namespace vantora::test
