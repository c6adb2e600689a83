#pragma once
// A test's home whose Param.txt points at a local FTP server for branch 012, which keeps the
// branch's archives in its folder BR012.
#include "FtpServer.h"
#include "TempHome.h"

#include "platform/forms/FormRegistry.h"

#include <QString>

namespace vantora::test {

class ServedBranch {
public:
    explicit ServedBranch(const FtpServer::Options& options = {})
        : server(options)
    {
        if (!server.started())
            return;
        home.write(QStringLiteral("Param.txt"),
                   paramFileBytes(server.options().user, server.options().password, server.address(),
                                  QStringLiteral("012"), QStringLiteral("BR012"), QStringLiteral("ANDHERI WEST")));
    }
    // The shared windows go before the home they read.
    ~ServedBranch() { forms::resetForTests(); }
    ServedBranch(const ServedBranch&) = delete;
    ServedBranch& operator=(const ServedBranch&) = delete;

    QString folderOnServer() const { return server.root() + QStringLiteral("/BR012"); }

    TempHome home;
    FtpServer server;
};

} // namespace vantora::test
