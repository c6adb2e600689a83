#pragma once
#include <QString>

namespace vantora {

enum class GenericMove { Moved, NotNeeded, Failed };

// The installation's generic accounts database DATA/VANT.mdb takes the branch's name
// (DATA/VANT<branch>.mdb) when the branch has none yet. Names are found without regard to
// case; only a three-digit branch code names a file. Nothing is moved when the branch's file
// exists or there is no generic one.
GenericMove moveGenericDatabase(const QString& branch, QString* error);

} // namespace vantora
