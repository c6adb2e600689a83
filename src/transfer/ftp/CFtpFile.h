#pragma once
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace vantora {

class CFtpFiles;

// One entry of a directory listing. Set once by CFtpFiles::Add, read-only afterwards.
class CFtpFile {
public:
    static constexpr quint32 kAttributeDirectory = 16;
    static constexpr quint32 kAttributeNormal = 128;

    QString Path() const { return mPath; } // never set; always empty
    quint32 Attributes() const { return mAttributes; }
    QString FILENAME() const { return mFileName; }
    bool IsDirectory() const { return mIsDirectory; }
    // FileSizeHigh * 4294967296 + FileSizeLow, both halves unsigned.
    double FileSize() const;
    // The size as a short text with its unit; below one kilobyte "<n> b".
    QString FileSizeStr() const;
    // Last-write time as the listing gave it, whole seconds.
    QDateTime FileDate() const { return mFileDate; }
    quint32 FileSizeHigh() const { return mFileSizeHigh; }
    quint32 FileSizeLow() const { return mFileSizeLow; }

private:
    friend class CFtpFiles;
    CFtpFile() = default;

    QString mPath;
    quint32 mAttributes = 0;
    QString mFileName;
    bool mIsDirectory = false;
    QDateTime mFileDate;
    quint32 mFileSizeHigh = 0;
    quint32 mFileSizeLow = 0;
};

} // namespace vantora
