#pragma once
#include "platform/Db.h"

#include <QString>
#include <QStringList>

namespace vantora::db {

// The checks a statement passes before a window runs it as it was handed over or typed.

// Whether the text mentions LOGIN anywhere, in any letter case: such a statement is never run.
bool mentionsLogin(const QString& text);

// Prepares `sql` with `values` bound when it is exactly one read-only SELECT that takes that
// many values. Otherwise throws Error: with the engine's code when the text does not prepare,
// SQLITE_AUTH (23, what the engine itself answers for a statement it is not allowed to run)
// when it is not one read-only SELECT, SQLITE_RANGE (25) when the count of values differs.
Statement prepareSelect(Database& db, const QString& sql, const QStringList& values = {});

} // namespace vantora::db
