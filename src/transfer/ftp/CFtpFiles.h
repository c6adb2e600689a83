#pragma once
#include "transfer/ftp/CFtpFile.h"
#include "transfer/ftp/CUniqueKey.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vantora {

// The entries of the last listing, in listing order, each under a key that ignores letter
// case (the name with blanks as "_", made unique by CUniqueKey).
class CFtpFiles {
public:
    using Entry = std::shared_ptr<const CFtpFile>;
    // Shows the "file unavailable" box: text, message-box style, title.
    using ItemUnavailableHook = std::function<void(const QString& text, int style, const QString& title)>;

    Entry Add(const QDateTime& FileDate, quint32 FileSizeHigh, quint32 FileSizeLow, const QString& FILENAME,
              quint32 Attributes);
    // By key (any letter case) or by 1-based position. An unknown key or a bad position calls
    // the registered hook with the "file unavailable" box and returns no entry.
    Entry Item(const QString& vntIndexKey) const;
    Entry Item(int position) const;
    int Count() const { return static_cast<int>(mCol.size()); }
    void CLEAR();
    // The entries in listing order (what a for-each over the listing walks).
    QList<Entry> NewEnum() const;
    std::vector<Entry>::const_iterator begin() const { return mCol.begin(); }
    std::vector<Entry>::const_iterator end() const { return mCol.end(); }

    // The application registers the box here; without a hook a failed lookup just returns nullptr.
    static void setItemUnavailableHook(ItemUnavailableHook hook);

private:
    static void itemUnavailable();

    std::vector<Entry> mCol;
    QHash<QString, int> mIndex; // folded key -> position in mCol
    CUniqueKey mKeys;
};

} // namespace vantora
