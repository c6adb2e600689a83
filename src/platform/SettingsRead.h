#pragma once
#include "platform/Settings.h"
#include "platform/SettingsText.h"

#include <QString>
#include <QStringList>

namespace vantora {

// The values of the text of a settings file (`file` names it in what is said) read into `s`.
// Each key is found by its section and name in any letter case; where one is written twice,
// the later line. A value is read as settingsValue reads it; one that holds a control
// character, a port that is not a number from 1 to 65535 and a yes/no that is none of yes/no,
// true/false, on/off, 1/0 (any case) keep the built-in value and are said in `notices`, by key,
// with what is written (never a password) and what is used instead; a password with a control
// character leaves no key (dbPasswordRefusal). Lines that are neither a head, a key, a comment
// nor blank are said by their numbers, never their text. The keys the text lacks (every key
// when `text` is null) go to `missing` with their built-in values.
void readSettings(const QString* text, const QString& file, AppSettings& s, SettingsText& missing,
                  QStringList& notices);

} // namespace vantora
