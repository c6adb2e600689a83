#pragma once
#include <QByteArray>
#include <QVariantMap>

namespace vantora {

// The text of an INI file as QSettings writes and reads it (its native format here): the keys
// without a group under [General], the others under their group, each section's keys sorted,
// values escaped and quoted as QSettings does. Values are taken as text (a list joined by ", ").
QByteArray iniText(const QVariantMap& values);

} // namespace vantora
