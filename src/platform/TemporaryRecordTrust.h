#pragma once
#include <QString>
#include <QStringList>

namespace vantora {

// Whether the home's record of temporaries (TemporaryFiles.h) can be believed and written: only
// where no one but the user could have written it, since the start removes what it names and the
// program runs the commands of the home's Settings.ini as the user. The messages show the paths
// they name as a notice shows text (visibleText): the home is whatever --home named.

// Why the record cannot be believed at this start, as one message naming the folder at fault: the
// home as it was found at start (another user's, or one that others could write in), or the
// record itself (a link, anything but a folder, another user's, or one others could write in).
// Empty when it can be believed, or when there is none.
QString recordDistrust();

// The message for a record not used for the reason `why`, naming it.
QString unusedRecord(const QString& why);
// Why a record that holds `others` is not the program's: it records nothing but links. `others`
// says each entry that is no link ("VANT012.mdb (a plain file)", its name as noticeName shows it);
// the first few are named.
QString notOnlyLinks(const QStringList& others);

// Moves the record that this start did not believe out of the way, so that no later start
// believes it: renamed in the home to ".temporaries.set-aside-<date>-<time>", or removed when it
// is an empty folder. Returns what the message adds: the new name, or why it stays.
QString setRecordAside();

// Whether an entry may go into the record now: the record is a folder, no link, and it and the
// home are the user's and no one else may write in them. A record that is missing is made first
// (0700).
bool recordReady();

} // namespace vantora
