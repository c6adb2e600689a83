#pragma once
#include "reports/page/TextPage.h"

#include <QString>

#include <functional>

namespace vantora::balances {

// Writes one statement through `page` (its header already set): page 1, the body's lines, then
// the file in place of the old one. False, with the reason, when the file cannot be written or
// the body's query fails (db::Error); the old file then stays.
bool writeStatement(reports::TextPage& page, const QString& path, const std::function<void()>& body, QString* error);

} // namespace vantora::balances
