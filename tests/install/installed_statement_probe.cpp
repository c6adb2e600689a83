// Stands where the installed program stands (the test copies it into the prefix's bin/) and
// runs typed statements as the program does: it finds the worker as the program's main() does,
// first thing, so the worker it uses is the one the installed program would, also once its own
// file has been replaced. Prints the worker's path, then for each line it reads one line: the
// answer's file (its line ends as " | "), or the box the bill view would show and how many bytes
// had reached the file.
#include "platform/Db.h"
#include "platform/TypedQuery.h"
#include "reports/export/QueryExport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <string>

using namespace vantora;
using namespace vantora::db;

namespace {

QString statementRun(const Database& db)
{
    QByteArray answer;
    TypedQuery query;
    query.start(db, QStringLiteral("SELECT ACCOUNT, CLB FROM ACMFAS"), wire::ExportForm::Text,
                [&answer](const char* data, qsizetype size) {
                    answer.append(data, size);
                    return true;
                });
    query.waitForAnswer(60'000);
    if (query.ending() == TypedQuery::Ending::Done)
        return QStringLiteral("answer: ") + QString::fromLatin1(answer).replace(QLatin1String("\r\n"), QLatin1String(" | "));
    const Message box = reports::typedQueryFailure(query);
    return QStringLiteral("box %1 %2 (%3 bytes): %4").arg(box.title).arg(box.style).arg(answer.size()).arg(box.text);
}

} // namespace

int main(int argc, char** argv)
{
    TypedQuery::findWorkerAtStart();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Database db = Database::openOrCreate(dir.filePath(QStringLiteral("VANT012.mdb")), QStringLiteral("probe key"));
    db.exec("CREATE TABLE ACMFAS (ACCOUNT TEXT, CLB REAL)");
    db.exec("INSERT INTO ACMFAS VALUES ('A0001', -42.5)");

    std::printf("%s\n", TypedQuery::workerPath().toLocal8Bit().constData());
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        std::printf("%s\n", statementRun(db).toLocal8Bit().constData());
        std::fflush(stdout);
    }
    return 0;
}
