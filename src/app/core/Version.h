#pragma once
#include <QString>

#include <cstdint>

namespace vantora {

// A program version: major, minor and revision numbers.
struct Version {
    int32_t VerMajor = 0;
    int32_t VerMinor = 0;
    int32_t VerRevision = 0;

    // "2.0.14": plain decimal numbers joined by ".".
    QString text() const;
    // The dotted file version the program shows after "VER NO. ": major.minor.0.revision, the
    // four parts of a file version with the revision last and the unused build number 0.
    QString fileVersionText() const;

    friend bool operator==(const Version&, const Version&) = default;
};

// The running program's version (the build's project version).
Version runningVersion();

} // namespace vantora
