#include "balances/StatementPage.h"

#include "platform/Db.h"

namespace vantora::balances {

// Only db::Error from the body is caught and turned into false with its text; any other exception
// leaves this function.
bool writeStatement(reports::TextPage& page, const QString& path, const std::function<void()>& body, QString* error)
{
    if (!page.create(path, error))
        return false;
    page.pageNo = 1;
    // The page number is set to 1 before the first page starts, so every statement counts its
    // pages from 1.
    page.startPage();
    try {
        body();
    } catch (const db::Error& e) {
        if (error)
            *error = e.text();
        return false;
    }
    return page.commit(error);
}

} // namespace vantora::balances
