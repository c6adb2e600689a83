#pragma once
#include "app/core/ParamState.h"
#include "app/core/Version.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace vantora {

// What was last read of the version record; 0 until a read finds the values.
struct VersionRecordValues {
    int32_t RegVal1 = 0;
    int32_t RegVal2 = 0;
    int32_t RegVal3 = 0;
    QDate RegCreatedOn; // read, not used

    bool matches(const Version& v) const
    {
        return RegVal1 == v.VerMajor && RegVal2 == v.VerMinor && RegVal3 == v.VerRevision;
    }
};

// The per-user record of the version that last ran: user-scope settings of organisation and
// application "TovrinFTP" (native format: $XDG_CONFIG_HOME/TovrinFTP/TovrinFTP.conf), with
// Val1, Val2, Val3, CreatedOn ("dd-MMM-yyyy") and the program's file name -> the home folder.
namespace VersionRecord {

inline constexpr const char* kProgramKey = "vantora";

// The record's file, taken afresh from the environment on every call.
QString filePath();
// Reads the values that are there into `values`; a missing or unreadable value leaves its
// member as it was.
void read(VersionRecordValues& values);
// Rewrites the record for `v`, dated `today`. False (with the reason) when it could not be
// saved, so the caller can say so instead of treating every later start as a new version.
bool write(const Version& v, const QDate& today, QString* error);
// "05-Mar-2026": English month abbreviations whatever the locale.
QString formatCreatedOn(const QDate& date);

} // namespace VersionRecord

// The record procedure: reads the record into `values`; when state.VersionChanged is set,
// clears it and rewrites the record with the state's version. False only when a rewrite failed.
bool syncVersionRecord(ParamState& state, VersionRecordValues& values, const QDate& today, QString* error);

} // namespace vantora
