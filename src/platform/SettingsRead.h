#pragma once
#include "platform/IniText.h"
#include "platform/Settings.h"
#include "platform/SettingsText.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vantora {

// What reading the lines gives cause to say, each text a box of its own, in order.
struct SettingsNotices {
    QStringList texts;
    // Of texts, the last that says lines left out (a key or section the program does not read, a
    // line that is no setting): the box that is also to say which keys stand in their place.
    // A key set again is not one of them, as its key is set. -1 when no such line was left out.
    qsizetype leftOut = -1;
};

// The values of the lines of a settings file (`file` names it in what is said) read into `s`.
// Each key is found by its section and name in any letter case; of two lines for one key, in
// one section or in two of the same name, the first stands, as Windows reads it. A value is
// read as settingsValue reads it; one that holds a control character, a port that is not a
// number from 1 to 65535 and a yes/no that is none of yes/no, true/false, on/off, 1/0 (any
// case) keep the built-in value and are said in `notices`, by key, with what is written (never a
// password) and what is used instead; a password with a control character leaves no key
// (dbPasswordRefusal). What the program leaves out is said by line number, never by what the
// line holds: a line that is neither a head, a key, a comment nor blank; a key it does not read
// (named), in a section it reads or before any; the head of a section it does not read; the
// later line of a key set twice (named). The first few lines of each kind are named and the
// others counted with the numbers of the first and last; a name or value said is shown as
// noticeName shows it (cut when long, every character seen). The keys the lines lack (every key
// when `lines` is null) go to `missing` with their built-in values.
void readSettings(const QList<IniLine>* lines, const QString& file, AppSettings& s, SettingsText& missing,
                  SettingsNotices& notices);

} // namespace vantora
