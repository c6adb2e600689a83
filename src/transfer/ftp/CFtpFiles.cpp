/*
 * Keeps a listing's entries in a vector in listing order, plus a hash from each case-folded key to
 * the entry's position, so a lookup by key and a lookup by 1-based position return the same shared
 * entry. CLEAR empties the vector, the index and the key generator together, which keeps positions
 * and keys in step.
 */
#include "transfer/ftp/CFtpFiles.h"

#include "transfer/ftp/FtpErrors.h"

namespace vantora {

namespace {
CFtpFiles::ItemUnavailableHook& itemHook()
{
    // A function-local static, so the whole program shares one hook, built on first use.
    static CFtpFiles::ItemUnavailableHook hook;
    return hook;
}
} // namespace

void CFtpFiles::setItemUnavailableHook(ItemUnavailableHook hook)
{
    itemHook() = std::move(hook);
}

void CFtpFiles::itemUnavailable()
{
    if (itemHook())
        itemHook()(QString::fromLatin1(ftp::kFileUnavailableText), ftp::kFileUnavailableStyle,
                   QString::fromLatin1(ftp::kFileUnavailableTitle));
}

CFtpFiles::Entry CFtpFiles::Add(const QDateTime& FileDate, quint32 FileSizeHigh, quint32 FileSizeLow,
                                const QString& FILENAME, quint32 Attributes)
{
    std::shared_ptr<CFtpFile> file(new CFtpFile);
    // The name ends at the first NUL character, so "a.txt\0xx" is stored as "a.txt".
    const qsizetype nul = FILENAME.indexOf(QChar(u'\0'));
    const QString name = nul < 0 ? FILENAME : FILENAME.left(nul);
    QString keyText = name;
    keyText.replace(QLatin1Char(' '), QLatin1Char('_'));
    // "My File" becomes "My_File". A later "my file" folds to the same text, so it is keyed
    // "my_file000001".
    const QString key = mKeys.UniqueKey(keyText);
    file->mFileDate = FileDate;
    file->mFileSizeHigh = FileSizeHigh;
    file->mFileSizeLow = FileSizeLow;
    file->mIsDirectory = (Attributes & CFtpFile::kAttributeDirectory) != 0;
    file->mFileName = name;
    file->mAttributes = Attributes;
    // The position is taken before push_back, so it is the new entry's index in mCol.
    mIndex.insert(CUniqueKey::fold(key), static_cast<int>(mCol.size()));
    mCol.push_back(file);
    return file;
}

CFtpFiles::Entry CFtpFiles::Item(const QString& vntIndexKey) const
{
    const auto it = mIndex.constFind(CUniqueKey::fold(vntIndexKey));
    if (it == mIndex.constEnd()) {
        itemUnavailable();
        return nullptr;
    }
    return mCol[static_cast<size_t>(*it)];
}

CFtpFiles::Entry CFtpFiles::Item(int position) const
{
    // Positions 1..Count map to mCol[0..Count-1]. A position of 0 or Count+1 takes the failure
    // path.
    if (position < 1 || position > Count()) {
        itemUnavailable();
        return nullptr;
    }
    return mCol[static_cast<size_t>(position - 1)];
}

void CFtpFiles::CLEAR()
{
    mCol.clear();
    mIndex.clear();
    mKeys.CLEAR();
}

QList<CFtpFiles::Entry> CFtpFiles::NewEnum() const
{
    return QList<Entry>(mCol.begin(), mCol.end());
}

} // namespace vantora
