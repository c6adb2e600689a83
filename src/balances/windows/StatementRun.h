#pragma once
#include <QString>

#include <functional>

namespace vantora::balances {

// What the statement windows do with OK: check the typed path (a program file is refused, a
// file of another program is replaced only when the user says so), write the statement under
// the hourglass, record it in the report list and open a report viewer on it. Every failure is
// a box saying why; nothing is then recorded and no viewer opens. `write` gets the local file.
// True when the statement was written and recorded.
bool runStatement(const QString& typedPath, const std::function<bool(const QString& file, QString* error)>& write);

} // namespace vantora::balances
