#pragma once
#include <QString>

#include <optional>

namespace vantora {

// The three archives the head office sends a branch, each built into its own database.
enum class ArchiveKind { Accounts, Holding, Receipt };

// "VANT", "HOLD" or "RCPT": the word that starts the archive's and the database's names.
QString archiveWord(ArchiveKind kind);
// "accounts", "holding" or "receipt", for messages.
QString archiveDescription(ArchiveKind kind);

// "VANT012.zip"; nothing when the branch code fails its check, so that no outside text ever
// becomes part of a path.
std::optional<QString> archiveFileName(ArchiveKind kind, const QString& branch);
// "VANT012.mdb", under the same rule.
std::optional<QString> databaseFileName(ArchiveKind kind, const QString& branch);

} // namespace vantora
