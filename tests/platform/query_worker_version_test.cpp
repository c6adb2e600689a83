// The query worker's side of the version both ends agree on, against the real vantora-query: a
// program of its own version is answered and goes on, one of another version gets the worker's
// version alone, and one of the earlier protocol, which sends the key first, is told what its
// clerk is to do.
#include "platform/QueryWire.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace vantora::db::wire;

namespace {

// What the worker sends for `input`, with its exit code.
struct Told {
    QByteArray out;
    int exitCode = -1;
};

Told workerTold(const QByteArray& input)
{
    QTemporaryDir dir;
    QProcess worker;
    worker.start(QStringLiteral(VANTORA_QUERY_WORKER_FILE),
                 {dir.filePath(QStringLiteral("VANT012.mdb")), QStringLiteral("10"), QStringLiteral("1000"),
                  QStringLiteral("0"), QStringLiteral("text")});
    worker.write(input);
    worker.closeWriteChannel();
    if (!worker.waitForFinished(60'000))
        return {};
    return {worker.readAllStandardOutput(), worker.exitCode()};
}

} // namespace

TEST(QueryWorkerVersion, TheWorkerGoesOnOnlyWithAProgramOfItsOwnVersion)
{
    const QByteArray key = request("the key");
    const QByteArray sql = request("SELECT 1");
    const QByteArray own = helloFrame(builtVersion());

    const Told same = workerTold(hello(builtVersion()) + key + sql);
    EXPECT_EQ(same.out.left(own.size()), own);
    FrameReader answer;
    answer.append(same.out.mid(own.size()));
    const std::optional<Frame> next = answer.next();
    ASSERT_TRUE(next); // the database is not there: the engine's failure
    EXPECT_EQ(next->type, FrameType::Failure);

    const Told other = workerTold(hello("0.0.1") + key + sql);
    EXPECT_EQ(other.out, own);
    EXPECT_EQ(other.exitCode, 0);

    const Told earlier = workerTold(key + sql);
    EXPECT_EQ(earlier.out, failureFrame(SQLITE_ERROR, otherVersionText()));
    EXPECT_EQ(earlier.exitCode, 0);
}
