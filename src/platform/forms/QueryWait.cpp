/*
 * Blocks in a local event loop until a started typed query emits answered, with a StopBox whose
 * Stop kills the query.
 */
#include "platform/forms/QueryWait.h"

#include "platform/forms/StopBox.h"

#include <QEventLoop>

namespace vantora::forms {

void awaitAnswer(db::TypedQuery& query, QWidget* owner, const QString& text)
{
    // A query that has already ended returns at once, rather than waiting on the loop.
    if (query.ending() != db::TypedQuery::Ending::Running)
        return;
    StopBox box(text, owner);
    box.setOnStop([&query] { query.stop(); });
    QEventLoop loop;
    QObject::connect(&query, &db::TypedQuery::answered, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace vantora::forms
