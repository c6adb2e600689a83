#pragma once
// Archives built by the tests, including hostile forms that a careful writer would never produce.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

#include <zip.h>

#include <optional>
#include <vector>

namespace vantora::test {

struct ZipEntry {
    QByteArray name;
    QByteArray data;
    bool folder = false;                   // added as a folder entry (libzip appends "/")
    zip_int32_t method = ZIP_CM_DEFLATE;
    std::optional<zip_uint32_t> unixMode;  // st_mode stored in the external attributes
    bool encrypted = false;
};

// Writes the archive and returns its bytes (empty when libzip refused to write it).
inline QByteArray writeZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return {};
    for (const ZipEntry& e : entries) {
        zip_int64_t index = -1;
        if (e.folder) {
            index = zip_dir_add(za, e.name.constData(), ZIP_FL_ENC_GUESS);
        } else {
            zip_source_t* src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
            index = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_GUESS);
            if (index < 0)
                zip_source_free(src);
            else
                zip_set_file_compression(za, zip_uint64_t(index), e.method, 0);
        }
        if (index < 0) {
            zip_discard(za);
            return {};
        }
        if (e.unixMode)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, *e.unixMode << 16);
        if (e.encrypted) {
            const zip_uint16_t method =
                zip_encryption_method_supported(ZIP_EM_AES_256, 1) ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
            zip_file_set_encryption(za, zip_uint64_t(index), method, "secret");
        }
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        return {};
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// Overwrites a 32-bit field of the header with this signature that belongs to `name`
// ("PK\3\4" local headers: CRC at 14, sizes at 18/22, name at 30; "PK\1\2" central headers:
// CRC at 16, sizes at 20/24, name at 46).
inline bool patchHeader(QByteArray& zip, const QByteArray& signature, const QByteArray& name, int field,
                        quint32 value)
{
    const int nameAt = signature == QByteArray("PK\x01\x02", 4) ? 46 : 30;
    for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1)) {
        if (zip.mid(at + nameAt, name.size()) == name) {
            putLe32(zip, at + field, value);
            return true;
        }
    }
    return false;
}
inline const QByteArray kLocalHeader("PK\x03\x04", 4);
inline const QByteArray kCentralHeader("PK\x01\x02", 4);
constexpr int kLocalSize = 22;
constexpr int kCentralSize = 24;

// Every file and folder below root with its bytes and permissions, to prove nothing moved.
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        QByteArray value = QByteArray::number(int(fi.permissions()), 16) + ':';
        if (fi.isDir()) {
            value += "<folder>";
        } else {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                value += f.readAll();
        }
        out.insert(path.mid(root.size()), value);
    }
    return out;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vantora::test
