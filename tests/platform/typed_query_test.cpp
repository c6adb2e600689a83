// The program's side of a typed statement's worker, against a stand-in that misbehaves: the key
// goes through the pipe only, the system's limits are on the worker, and whatever the worker
// sends, the program holds no more than the bounds, ends a worker past them and says so.
#include "ProcessState.h"

#include "platform/TypedQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace vantora;
using namespace vantora::db;

namespace {

const QString kKey = QStringLiteral("the branch's key");

// A database for the worker to be pointed at, and the stand-in worker in the mode named.
struct FakeWorker {
    QTemporaryDir dir;
    Database db;
    explicit FakeWorker(const char* mode)
    {
        db = Database::openOrCreate(dir.filePath(QStringLiteral("VANT012.mdb")), kKey);
        db.exec("CREATE TABLE T (A TEXT)");
        qputenv("VANTORA_QUERY_WORKER", VANTORA_SOURCE_DIR "/tests/platform/fake_query_worker.py");
        qputenv("FAKE_WORKER", mode);
    }
    ~FakeWorker()
    {
        qunsetenv("VANTORA_QUERY_WORKER");
        qunsetenv("FAKE_WORKER");
    }
};

} // namespace

// The key reaches the worker through its input, never its command line or environment; the
// worker runs under the memory limit, without a core file or a file it may write, and dies
// with the program.
TEST(TypedQuery, TheKeyGoesThroughThePipeAndTheWorkerIsBounded)
{
    FakeWorker fake("echo");
    TypedQuery query;
    query.start(fake.db, QStringLiteral("SELECT A FROM T"));
    ASSERT_TRUE(query.waitForAnswer(10'000));
    ASSERT_EQ(query.ending(), TypedQuery::Ending::Rows) << query.failure().what();
    ASSERT_EQ(query.rows().size(), 1u);
    QStringList got;
    for (const QVariant& v : query.rows()[0])
        got << v.toString();
    EXPECT_EQ(got, (QStringList{kKey, QStringLiteral("SELECT A FROM T"), QStringLiteral("False"),
                                QString::number(TypedQuery::kWorkerMemory), QStringLiteral("0"), QStringLiteral("0"),
                                QStringLiteral("9")}));
}

// A worker that sends more than the bounds, or a row announced bigger than they allow, is ended
// at the bound with its words, holding nothing of it; one that sends what cannot be read, or
// ends without an answer, is said to have done so; one that is not there is named.
TEST(TypedQuery, WhateverTheWorkerSendsTheProgramHoldsNoMoreThanTheBounds)
{
    struct Case {
        const char* mode;
        TypedQuery::Ending ending;
        const char* says;
        int code;
    };
    const Case cases[] = {
        {"flood", TypedQuery::Ending::Failed, "The query was stopped: it reads more than 50 rows", SQLITE_TOOBIG},
        {"huge", TypedQuery::Ending::Failed, "The query was stopped: it reads more than 1 MB", SQLITE_TOOBIG},
        {"garbage", TypedQuery::Ending::Lost, "The query program sent what cannot be read", 0},
        {"vanish", TypedQuery::Ending::Lost, "The query ended without an answer", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        FakeWorker fake(k.mode);
        TypedQuery query;
        query.start(fake.db, QStringLiteral("SELECT A FROM T"), {.rows = 50, .bytes = 1 << 20});
        const int64_t worker = query.workerId();
        ASSERT_TRUE(query.waitForAnswer(10'000));
        EXPECT_EQ(query.ending(), k.ending);
        EXPECT_TRUE(QString::fromUtf8(query.failure().what()).startsWith(QLatin1String(k.says)))
            << query.failure().what();
        EXPECT_EQ(query.failure().code(), k.code);
        EXPECT_TRUE(query.rows().empty());
        EXPECT_TRUE(query.heads().isEmpty());
        EXPECT_TRUE(test::processEnds(worker, 2000));
    }

    FakeWorker missing("echo");
    qputenv("VANTORA_QUERY_WORKER", "/nonexistent/vantora-query");
    TypedQuery query;
    query.start(missing.db, QStringLiteral("SELECT A FROM T"));
    EXPECT_EQ(query.ending(), TypedQuery::Ending::Lost);
    EXPECT_TRUE(QString::fromUtf8(query.failure().what()).contains(QLatin1String("VANTORA_QUERY_WORKER")));
}
