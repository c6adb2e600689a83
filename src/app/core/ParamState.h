#pragma once
#include "branch/ParamFile.h"
#include "app/core/Version.h"

#include <QString>

#include <cstdint>

namespace vantora {

// The parameter window's public members: the shared start-up state. They outlive the window's
// controls, so the window keeps one of these for the whole run.
struct ParamState {
    QString ParamUser;
    QString ParamPassword;
    QString ParamServer;
    QString ParamFtpFolder;
    QString ParamBranch;
    bool VersionChanged = false;
    int32_t VerMajor = 0;
    int32_t VerMinor = 0;
    int32_t VerRevision = 0;

    Version version() const { return Version{VerMajor, VerMinor, VerRevision}; }
    void setVersion(const Version& v)
    {
        VerMajor = v.VerMajor;
        VerMinor = v.VerMinor;
        VerRevision = v.VerRevision;
    }
    // Takes the five kept values as a reader of Param.txt gives them (the branch name is not kept).
    void takeParams(const BranchParams& p)
    {
        ParamUser = p.user;
        ParamPassword = p.password;
        ParamServer = p.server;
        ParamBranch = p.branch;
        ParamFtpFolder = p.ftpFolder;
    }
    // The values Ctrl+G puts back into the parameter window; the branch name stays as the field holds it.
    BranchParams refillFields(const QString& branchNameField) const
    {
        return BranchParams{ParamUser, ParamPassword, ParamServer, ParamBranch, ParamFtpFolder, branchNameField};
    }
};

} // namespace vantora
