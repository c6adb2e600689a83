#pragma once
#include <QString>

namespace vantora {

// Whether the home's record of temporaries (TemporaryFiles.h) can be believed and written: only
// where no one but the user could have written it, since the start removes what it names and the
// program runs the commands of the home's Settings.ini as the user.

// Why the record cannot be believed at this start, as one message naming the folder at fault: the
// home as it was found at start (another user's, or one that others could write in), or the
// record itself (a link, anything but a folder, another user's, or one others could write in).
// Empty when it can be believed, or when there is none.
QString recordDistrust();

// Whether an entry may go into the record now: the record is a folder, no link, and it and the
// home are the user's and no one else may write in them. A record that is missing is made first
// (0700).
bool recordReady();

} // namespace vantora
