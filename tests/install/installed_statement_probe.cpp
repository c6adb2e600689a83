// Stands where the installed program stands (the test copies it into the prefix's bin/) and
// runs one typed statement as the program does: the worker it finds from there is the one
// the installed program would find. Prints the worker's path, then the answer's file.
#include "platform/Db.h"
#include "platform/TypedQuery.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vantora::db;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Database db = Database::openOrCreate(dir.filePath(QStringLiteral("VANT012.mdb")), QStringLiteral("probe key"));
    db.exec("CREATE TABLE ACMFAS (ACCOUNT TEXT, CLB REAL)");
    db.exec("INSERT INTO ACMFAS VALUES ('A0001', -42.5)");

    std::printf("%s\n", TypedQuery::workerPath().toLocal8Bit().constData());
    QByteArray answer;
    TypedQuery query;
    query.start(db, QStringLiteral("SELECT ACCOUNT, CLB FROM ACMFAS"), wire::ExportForm::Text,
                [&answer](const char* data, qsizetype size) {
                    answer.append(data, size);
                    return true;
                });
    if (!query.waitForAnswer(60'000) || query.ending() != TypedQuery::Ending::Done) {
        std::fprintf(stderr, "no answer: %s\n", query.failure().what());
        return 1;
    }
    std::fwrite(answer.constData(), 1, static_cast<size_t>(answer.size()), stdout);
    return 0;
}
