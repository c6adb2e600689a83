// The program's side of a typed statement's worker, against a stand-in that misbehaves: the key
// goes through the pipe only, the system's limits are on the worker, and whatever the worker
// sends, the program holds no more than a piece of it, ends a worker past what an answer can
// make, and says so.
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

// What reached the sink, piece by piece.
struct Received {
    QByteArray bytes;
    int pieces = 0;
    TypedQuery::Sink sink()
    {
        return [this](const char* data, qsizetype size) {
            bytes.append(data, size);
            ++pieces;
            return true;
        };
    }
};

} // namespace

// The key reaches the worker through its input, never its command line or environment; the
// worker runs under the memory limit, without a core file or a file it may write, dies with the
// program, and is told which file to make.
TEST(TypedQuery, TheKeyGoesThroughThePipeAndTheWorkerIsBounded)
{
    FakeWorker fake("echo");
    Received got;
    TypedQuery query;
    query.start(fake.db, QStringLiteral("SELECT A FROM T"), wire::ExportForm::Text, got.sink());
    ASSERT_TRUE(query.waitForAnswer(10'000));
    ASSERT_EQ(query.ending(), TypedQuery::Ending::Done) << query.failure().what();
    EXPECT_EQ(query.rowCount(), 1);
    EXPECT_EQ(QString::fromUtf8(got.bytes).split(QLatin1Char('|')),
              (QStringList{kKey, QStringLiteral("SELECT A FROM T"), QStringLiteral("False"),
                           QString::number(TypedQuery::kWorkerMemory), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("9"), QStringLiteral("text")}));
}

// A worker that sends more than any answer within the bounds can make is ended at that size;
// one that sends what cannot be read, or ends without an answer, is said to have done so, with
// what the system tells of its end; one that is not there is named.
TEST(TypedQuery, WhateverTheWorkerSendsTheProgramHoldsNoMoreThanAPiece)
{
    struct Case {
        const char* mode;
        TypedQuery::Ending ending;
        const char* says;
        int code;
    };
    const Case cases[] = {
        {"flood", TypedQuery::Ending::Failed, "The query was stopped: it makes a file larger than 25 MB", SQLITE_TOOBIG},
        {"huge", TypedQuery::Ending::Lost, "The query program sent what cannot be read", 0},
        {"garbage", TypedQuery::Ending::Lost, "The query program sent what cannot be read", 0},
        {"unhello", TypedQuery::Ending::Lost, "The query program sent what cannot be read", 0},
        {"vanish", TypedQuery::Ending::Lost,
         "The query ended without an answer: its process ended with exit code 1. Nothing was written. Run it again", 0},
        {"killed", TypedQuery::Ending::Lost,
         "The query ended without an answer: its process was ended by signal 9 (Killed). Nothing was written.", 0},
    };
    const QueryBounds bounds{.rows = 50, .bytes = 1 << 20};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        FakeWorker fake(k.mode);
        Received got;
        TypedQuery query;
        query.start(fake.db, QStringLiteral("SELECT A FROM T"), wire::ExportForm::Html, got.sink(), bounds);
        const int64_t worker = query.workerId();
        ASSERT_TRUE(query.waitForAnswer(20'000));
        EXPECT_EQ(query.ending(), k.ending);
        EXPECT_TRUE(QString::fromUtf8(query.failure().what()).startsWith(QLatin1String(k.says)))
            << query.failure().what();
        EXPECT_EQ(query.failure().code(), k.code);
        EXPECT_LE(got.bytes.size(), TypedQuery::exportLimit(bounds));
        EXPECT_TRUE(test::processEnds(worker, 2000));
    }

    FakeWorker missing("echo");
    qputenv("VANTORA_QUERY_WORKER", "/nonexistent/vantora-query");
    TypedQuery query;
    query.start(missing.db, QStringLiteral("SELECT A FROM T"), wire::ExportForm::Html, Received().sink());
    EXPECT_EQ(query.ending(), TypedQuery::Ending::Lost);
    EXPECT_TRUE(QString::fromUtf8(query.failure().what()).contains(QLatin1String("VANTORA_QUERY_WORKER")));
}

// A worker of another version than the program (the package was upgraded while it ran) is
// refused with what the clerk is to do: one that says another version, and one of the earlier
// protocol, which ends at the hello without a word. Nothing reaches the sink, and the worker is
// ended.
TEST(TypedQuery, AWorkerOfAnotherVersionIsRefused)
{
    for (const char* mode : {"other", "old"}) {
        SCOPED_TRACE(mode);
        FakeWorker fake(mode);
        Received got;
        TypedQuery query;
        query.start(fake.db, QStringLiteral("SELECT A FROM T"), wire::ExportForm::Html, got.sink());
        const int64_t worker = query.workerId();
        ASSERT_TRUE(query.waitForAnswer(20'000));
        EXPECT_EQ(query.ending(), TypedQuery::Ending::OtherVersion);
        EXPECT_STREQ(query.failure().what(),
                     "The program was updated while it ran. Close it and start it again to run statements.");
        EXPECT_EQ(got.pieces, 0);
        EXPECT_TRUE(test::processEnds(worker, 2000));
    }
}

// A piece the sink cannot take (a full disk) ends the run at once: the worker is ended and
// nothing more is given to the sink.
TEST(TypedQuery, APieceTheSinkRefusesEndsTheRun)
{
    FakeWorker fake("slow");
    int offered = 0;
    TypedQuery query;
    query.start(fake.db, QStringLiteral("SELECT A FROM T"), wire::ExportForm::Html, [&offered](const char*, qsizetype) {
        return ++offered < 3;
    });
    const int64_t worker = query.workerId();
    ASSERT_TRUE(query.waitForAnswer(10'000));
    EXPECT_EQ(query.ending(), TypedQuery::Ending::Unwritten);
    EXPECT_EQ(offered, 3);
    EXPECT_TRUE(test::processEnds(worker, 2000));
}
