#pragma once
#include "platform/Db.h"
#include "platform/QueryWire.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>

namespace vantora::reports {

// A typed statement's answer laid out as one of the bill view's two export files, row by row,
// in Windows-1252 with CR LF lines. The bytes go to `out` in pieces of about kPiece as they are
// made, so that nothing holds the whole file, however long a value is.
//
// The HTML table: the table's opening line, then (with rows) a head row of the field names in
// upper case on black and a row per record, one cell a line, every text escaped so that no
// value can add markup or lose a letter, and the closing line.
// The text: (with rows) a head line of the field names in upper case, then a line per record;
// each text fixed to a 20-character column (cut when longer) and followed by one blank.
// A value's text: whole numbers as digits, decimals as the formatters write them, Null as
// nothing, texts and blobs as their UTF-8.
class QueryExportWriter {
public:
    using Out = std::function<void(const QByteArray& piece)>;
    static constexpr qsizetype kPiece = 64 * 1024;

    QueryExportWriter(db::wire::ExportForm form, Out out);

    // The field names as the statement gives them; written with the first row.
    void setHeads(const QStringList& names);
    // The current row of `st`.
    void addRow(const db::Statement& st);
    // A row of values as text (Null as empty).
    void addRow(const QStringList& values);
    // Ends the file and sends what is left.
    void finish();
    int64_t rows() const { return rows_; }

private:
    void beginRow();
    void addValue(QStringView text);
    void endRow();
    void addLine(QStringView text);
    void addEscaped(QStringView text);
    void addNumbered(char32_t c);
    void sendWhenFull();

    db::wire::ExportForm form_;
    Out out_;
    QStringList heads_;
    QByteArray pending_;
    int64_t rows_ = 0;
};

} // namespace vantora::reports
