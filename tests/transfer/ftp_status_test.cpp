// The client's handling of status reports: texts, progress arithmetic, completion.
#include "transfer/ftp/FtpErrors.h"
#include "transfer/ftp/FtpStatus.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <tuple>

using namespace vantora::ftp;

namespace {

struct Outcome {
    QStringList texts;
    std::vector<std::tuple<int, double, double>> progress;
    int completed = 0;
};

// Harness connects a fresh handler's three callbacks to an Outcome, so a test can call
// CallbackFunc directly and read what came out. The lambdas capture this, so a copied Harness
// would still write into the original's Outcome.
struct Harness {
    FtpStatusHandler handler;
    Outcome out;
    Harness()
    {
        handler.onStatus = [this](const QString& t) { out.texts << t; };
        handler.onProgress = [this](int p, double b, double s) { out.progress.emplace_back(p, b, s); };
        handler.onCompleted = [this] { ++out.completed; };
    }
};

// Both helpers build the info bytes through the handler's own encoders, so the rows below do not
// depend on that byte layout.
QByteArray num(qint32 n) { return FtpStatusHandler::numberInfo(n); }
QByteArray text(const char* t) { return FtpStatusHandler::textInfo(QString::fromLatin1(t)); }

// One row of the table holds three groups of values. The input is the status code and its info
// bytes. The starting counters are the transfer state, the size and the bytes so far, plus the
// verbose flag. The expected result is the texts, at most one progress tuple, the completion
// count, and the bytes and state left afterwards.
struct StatusCase {
    const char* name;
    quint32 status;
    QByteArray info;
    int state;
    double size;
    double bytesBefore;
    bool verbose;
    QStringList texts;
    std::optional<std::tuple<int, double, double>> progress;
    int completed;
    double bytesAfter;
    int stateAfter;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class StatusTable : public ::testing::TestWithParam<StatusCase> {};

// The counters are set by hand before a single CallbackFunc call, so each row checks one status on
// its own, with no earlier traffic.
TEST_P(StatusTable, GivesTextsProgressAndCompletion)
{
    const StatusCase& c = GetParam();
    Harness r;
    r.handler.showAllMessages = c.verbose;
    r.handler.counters.nTransferState = c.state;
    r.handler.counters.fTransferSize = c.size;
    r.handler.counters.fBytesTransferred = c.bytesBefore;
    r.handler.CallbackFunc(c.status, c.info);
    EXPECT_EQ(r.out.texts, c.texts);
    // A row without a progress tuple demands that nothing was reported at all, not merely a
    // different value.
    if (c.progress) {
        ASSERT_EQ(r.out.progress.size(), 1u);
        EXPECT_EQ(r.out.progress[0], *c.progress);
    } else {
        EXPECT_TRUE(r.out.progress.empty());
    }
    EXPECT_EQ(r.out.completed, c.completed);
    EXPECT_EQ(r.handler.counters.fBytesTransferred, c.bytesAfter);
    EXPECT_EQ(r.handler.counters.nTransferState, c.stateAfter);
}

QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromLatin1(i);
    return l;
}

// The receive rows work as follows. ReceivedQuarter in state 3 with size 4096 adds 1024 to 0 and
// reports 25 percent. ReceivedNoSize has size 0, so it reports no progress but still adds 1024 to
// 100, giving 1124. ReceivedBeyondSize reaches 1524 of 1000 and is capped at 100. ReceivedNoInfo
// adds nothing and reports 4 of 10 as 40. HandleClosed in state 3 or 5 completes once, resets
// bytes and state to 0 and prints nothing even when verbose.
const StatusCase kStatusCases[] = {
    {"Resolving", 10, text("ftp.example.in"), 0, 0, 0, false, L({"Resolving address for 'ftp.example.in'"}), {}, 0, 0, 0},
    {"Resolved", 11, text("203.0.113.10"), 0, 0, 0, false, L({"Address resolved: '203.0.113.10'"}), {}, 0, 0, 0},
    {"Connecting", 20, text("203.0.113.10"), 0, 0, 0, false, L({"Connecting to '203.0.113.10'"}), {}, 0, 0, 0},
    {"Connected", 21, text("203.0.113.10"), 0, 0, 0, false, L({"Connected to '203.0.113.10'"}), {}, 0, 0, 0},
    {"TextCutAtNul", 10, QByteArray("abc\0def", 7), 0, 0, 0, false, L({"Resolving address for 'abc'"}), {}, 0, 0, 0},
    {"WaitingQuiet", 40, {}, 0, 0, 0, false, {}, {}, 0, 0, 0},
    {"WaitingVerbose", 40, {}, 0, 0, 0, true, L({"Waiting for response..."}), {}, 0, 0, 0},
    {"ReceivedQuarter", 41, num(1024), 3, 4096, 0, false, {}, std::make_tuple(25, 1024.0, 4096.0), 0, 1024, 3},
    {"ReceivedNoSize", 41, num(1024), 3, 0, 100, false, {}, {}, 0, 1124, 3},
    {"ReceivedBeyondSize", 41, num(1024), 3, 1000, 500, false, {}, std::make_tuple(100, 1524.0, 1000.0), 0, 1524, 3},
    {"ReceivedIdleVerbose", 41, num(77), 0, 0, 3, true, L({"Response received: 77 bytes"}), {}, 0, 80, 0},
    {"ReceivedIdleQuiet", 41, num(77), 0, 0, 3, false, {}, {}, 0, 80, 0},
    {"ReceivedShortInfo", 41, QByteArray("\x05", 1), 3, 10, 0, false, {}, std::make_tuple(50, 5.0, 10.0), 0, 5, 3},
    {"ReceivedNoInfo", 41, {}, 3, 10, 4, false, {}, std::make_tuple(40, 4.0, 10.0), 0, 4, 3},
    {"SendingInDownloadNoSize", 30, num(99), 3, 0, 700, false, {}, std::make_tuple(0, 700.0, 0.0), 0, 700, 3},
    {"SendingIdleVerbose", 30, num(12), 0, 0, 0, true, L({"Sending request: 12 bytes"}), {}, 0, 0, 0},
    {"ClosingAlwaysShown", 50, {}, 0, 0, 0, false, L({"Closing MDIForm1..."}), {}, 0, 0, 0},
    {"ClosedAlwaysShown", 51, {}, 0, 0, 0, false, L({"Connection closed"}), {}, 0, 0, 0},
    {"HandleCreatedFirstValueOnly", 60, num(4242) + num(7), 0, 0, 0, true, L({"Handle created: 4242"}), {}, 0, 0, 0},
    {"HandleCreatedQuiet", 60, num(4242), 0, 0, 0, false, {}, {}, 0, 0, 0},
    {"HandleClosedIdle", 70, {}, 0, 0, 9, true, L({"Handle closed"}), {}, 0, 9, 0},
    {"HandleClosedReceiving", 70, {}, 3, 100, 100, true, {}, {}, 1, 0, 0},
    {"HandleClosedSending", 70, {}, 5, 100, 100, true, {}, {}, 1, 0, 0},
    {"Proxy", 80, {}, 0, 0, 0, false, L({"Detecting proxy"}), {}, 0, 0, 0},
    {"RequestComplete", 100, {}, 0, 0, 0, false, L({"Request completed"}), {}, 0, 0, 0},
    {"Redirect", 110, text("ftp://elsewhere/"), 0, 0, 0, false, L({"Request redirected to ftp://elsewhere/"}), {}, 0, 0, 0},
    {"Intermediate", 120, {}, 0, 0, 0, false, L({"Receiving intermediate status message"}), {}, 0, 0, 0},
    {"StateDisconnected", 200, num(2), 0, 0, 0, false, L({"Disconnected from network"}), {}, 0, 0, 0},
    {"StateByUser", 200, num(16), 0, 0, 0, false, L({"Disconnected by user request"}), {}, 0, 0, 0},
    {"StateIdle", 200, num(256), 0, 0, 0, false, L({"No network requests are being made (by Wininet)"}), {}, 0, 0, 0},
    {"StateFour", 200, num(4), 0, 0, 0, true, {}, {}, 0, 0, 0},
    {"Unknown", 999, num(1), 0, 0, 0, true, {}, {}, 0, 0, 0},
};

// Each row's name becomes the test's name, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ftp, StatusTable, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14, and 1 of 8 (12.5) gives 12. 1024
// of 2500 is 40.96, which gives 41. Anything at or past the total gives 100, and a zero total
// gives 0 instead of dividing.
TEST(FtpStatus, PercentRoundsHalfToEvenAndCaps)
{
    const std::tuple<double, double, int> cases[] = {
        {12.5, 100, 12}, {13.5, 100, 14}, {1, 8, 12}, {0.5, 100, 0}, {1.5, 100, 2},
        {1024, 2500, 41}, {2048, 2500, 82}, {2500, 2500, 100}, {5000, 2500, 100}, {123, 0, 0},
    };
    for (const auto& [done, total, percent] : cases)
        EXPECT_EQ(FtpStatusHandler::percentOf(done, total), percent) << done << "/" << total;
}

// While sending, each RequestSent stores its byte count, and the next SendingRequest adds it to
// the bytes transferred and reports progress. The sends of 1024, 1024 and 452 therefore report 41,
// 82 and 100 percent of 2500.
TEST(FtpStatus, UploadCountsWhatWasSent)
{
    Harness r;
    r.handler.counters.nTransferState = kSending;
    r.handler.counters.fTransferSize = 2500;
    // Before anything was sent, step A adds nothing.
    r.handler.CallbackFunc(kStatusSendingRequest, {});
    for (qint32 n : {1024, 1024, 452}) {
        r.handler.CallbackFunc(kStatusRequestSent, num(n));
        r.handler.CallbackFunc(kStatusSendingRequest, {});
    }
    // There are four tuples: one from the opening SendingRequest and one after each of the three
    // sends.
    ASSERT_EQ(r.out.progress.size(), 4u);
    EXPECT_EQ(r.out.progress[0], std::make_tuple(0, 0.0, 2500.0));
    EXPECT_EQ(r.out.progress[1], std::make_tuple(41, 1024.0, 2500.0));
    EXPECT_EQ(r.out.progress[3], std::make_tuple(100, 2500.0, 2500.0));
    // nBytesSent holds only the latest block, not a running total.
    EXPECT_EQ(r.handler.counters.nBytesSent, 452);
    // Outside a send the count is only shown, never kept.
    r.handler.counters.nTransferState = kNoTransfer;
    r.handler.CallbackFunc(kStatusRequestSent, num(9));
    EXPECT_EQ(r.handler.counters.nBytesSent, 452);
}

// Code 0 gives an empty text. For 12003, a server reply is shown behind "!", but an empty reply,
// or one as long as 300 characters, falls back to the generic text. Codes outside the table, such
// as 18 or -1, give "FTP Server Unavailable".
TEST(FtpErrors, TextsOfTheErrorTable)
{
    const QString longReply(300, QLatin1Char('x'));
    const std::tuple<int, QString, QString> cases[] = {
        {0, {}, {}},
        {12002, {}, QStringLiteral("!Request timed out")},
        {12003, QStringLiteral("550 No such file or directory."), QStringLiteral("!550 No such file or directory.")},
        {12003, {}, QStringLiteral("!Extended error returned from server")},
        {12003, longReply, QStringLiteral("!Extended error returned from server")},
        {12007, {}, QStringLiteral("!Server name could not be resolved")},
        {12013, {}, QStringLiteral("Incorrect user name or password,!Access denied")},
        {12014, {}, QStringLiteral("Incorrect username or password, !Access denied")},
        {12029, {}, QStringLiteral("FTP Server Not Connected!!! Call Support")},
        {12030, {}, QStringLiteral("!Connection has been terminated")},
        {12163, {}, QStringLiteral("!Connection failed. Internet Explorer might have been set to 'Work Offline'")},
        {12032, {}, QStringLiteral("FTP Server Unavailable")},
        {12037, {}, QStringLiteral("FTP Server Unavailable")},
        {18, {}, QStringLiteral("FTP Server Unavailable")},
        {-1, {}, QStringLiteral("FTP Server Unavailable")},
    };
    for (const auto& [code, reply, expected] : cases)
        EXPECT_EQ(errorText(code, reply), expected) << code;
}

// The reply code matters alongside the curl result. Failed logins map to 12014, replies of 550 or
// 553 to 12003, and cut or empty transfers to 12030. Results with no mapping give -1, which
// errorText shows as the generic unavailable text.
TEST(FtpErrors, CurlResultsMapToCodes)
{
    const std::tuple<CURLcode, int, int> cases[] = {
        {CURLE_OK, 0, 0},
        {CURLE_COULDNT_CONNECT, 0, 12029},
        {CURLE_COULDNT_RESOLVE_HOST, 0, 12007},
        {CURLE_OPERATION_TIMEDOUT, 0, 12002},
        {CURLE_LOGIN_DENIED, 530, 12014},
        {CURLE_REMOTE_ACCESS_DENIED, 550, 12003},
        {CURLE_REMOTE_FILE_NOT_FOUND, 550, 12003},
        {CURLE_QUOTE_ERROR, 553, 12003},
        {CURLE_PARTIAL_FILE, 426, 12030},
        {CURLE_RECV_ERROR, 0, 12030},
        {CURLE_GOT_NOTHING, 0, 12030},
        {CURLE_FTP_ACCEPT_FAILED, 426, 12030},
        {CURLE_FTP_WEIRD_SERVER_REPLY, 0, -1},
        {CURLE_SSL_CONNECT_ERROR, 0, -1},
    };
    for (const auto& [curl, reply, code] : cases)
        EXPECT_EQ(errorCodeForCurl(curl, reply), code) << curl;
}

} // namespace
