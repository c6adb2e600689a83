#pragma once
#include <QByteArray>
#include <QString>

namespace vantora::ftp {

// Remote names: "/" separates folders ("\" is taken as "/", so "folder\VANT012.zip" works),
// relative names are taken from the current folder, "." and ".." are resolved here.
// Names holding CR, LF or NUL are refused: they would end an FTP command early.
bool isSafeRemoteName(const QString& name);
// The absolute, normalised path of name seen from the absolute folder current ("/a/b").
QString resolveRemotePath(const QString& current, const QString& name);
// Folder part and last part of an absolute path ("/a/b" -> "/a", "b"; "/" -> "/", "").
QString parentOf(const QString& absolutePath);
QString lastPartOf(const QString& absolutePath);

// The URL path of an absolute remote path for libcurl: every part percent-encoded, the root
// written as "%2F" so the server starts from its root whatever the login folder.
// asFolder adds the trailing "/" that makes libcurl treat the path as a folder.
QByteArray urlPathOf(const QString& absolutePath, bool asFolder);

// Splits "host:port" (or "[v6]:port"); a name without a port keeps defaultPort.
void splitHostPort(const QString& address, int defaultPort, QString* host, int* port);

} // namespace vantora::ftp
