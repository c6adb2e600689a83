#pragma once
#include "platform/Db.h"

#include <QString>

#include <string>

namespace vantora::db {

// One text column read row by row, for readers that keep thousands of rows: a text the same
// as the row before's (the same day, a blank field, the branch's one phone number) is that
// row's QString, shared, not made again. `convert` (optional) turns the stored text into the
// text kept, once for each run of equal texts.
class RepeatedText {
public:
    using Convert = QString (*)(const QString& stored);
    explicit RepeatedText(Convert convert = nullptr) : convert_(convert) {}

    // The (converted) text of the column in the statement's current row; a null QString for a
    // null, unless the conversion makes it something else.
    const QString& read(const Statement& st, int col);

private:
    Convert convert_;
    bool read_ = false;
    bool null_ = true;
    std::string bytes_;
    QString text_;
};

} // namespace vantora::db
