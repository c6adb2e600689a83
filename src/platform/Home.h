#pragma once
#include <QString>
#include <QStringList>

namespace vantora {

// The program's own folder ("beside the program") and the local stand-ins for Windows drives.
// Everything the program keeps lives below it: Param.txt, Settings.ini, DATA/, drives/C/, and
// .temporaries/, the record of its temporary files (TemporaryFiles.h).
class Home {
public:
    // Picks the home from --home DIR (as readCommandLine reads it), else VANTORA_HOME, else
    // $XDG_DATA_HOME/vantora (~/.local/share/vantora); creates it (0700) with DATA/, drives/C/
    // and .temporaries/. Returns the path; empty, with `trouble` saying why, when none can be
    // picked (HOME unset, and no other named) or made. Nothing is made when none is picked.
    static QString init(const QStringList& args, QString* trouble = nullptr);
    // Uses dir as home as it stands (tests); creates the same folders.
    static void setRoot(const QString& dir);

    static QString root();
    // The home's owner and permission bits as they were before prepare() made it the owner's
    // alone (as made, for a home made then): whether others could have written in it.
    static unsigned foundOwner();
    static unsigned foundMode();
    static QString data();                          // <home>/DATA
    static QString temporaries();                   // <home>/.temporaries
    static QString file(const QString& name);       // <home>/<name>
    static QString dataFile(const QString& name);   // <home>/DATA/<name>

    // X:\a\b.txt -> <home>/drives/X/a/b.txt; a relative Windows path is taken from the home.
    static QString fromWindowsPath(const QString& windowsPath);
    // The inverse, for what the user is shown: <home>/drives/C/x.txt -> C:\x.txt.
    static QString toWindowsPath(const QString& localPath);
    // Whether the folder that stands for drive letter exists.
    static bool driveExists(QChar letter);

private:
    // Why `dir` cannot be made the home; empty when it is ready.
    static QString prepare(const QString& dir);
};

} // namespace vantora
