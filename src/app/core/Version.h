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
    // The dotted file version the program shows after "VER NO. ": major.minor.0.revision,
    // the order in which the old program's file version carried the same three numbers.
    QString fileVersionText() const;

    friend bool operator==(const Version&, const Version&) = default;
};

// The running program's version (the build's project version).
Version runningVersion();

} // namespace vantora
