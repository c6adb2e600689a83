#pragma once
#include "app/core/Version.h"
#include "branch/Company.h"

#include <QString>

namespace vantora {

// The main window's caption at its load: branch name, 35 blanks, the company, 35 blanks,
// "[Version x.y.z]".
QString mainWindowLoadCaption(const QString& branchName, const Version& v);
// The caption the segment menu writes over it: branch name text, 35 blanks, the company,
// 30 blanks, "VER NO. " and the program's file version.
QString segmentMenuMainCaption(const QString& branchNameText, const Version& v);

} // namespace vantora
