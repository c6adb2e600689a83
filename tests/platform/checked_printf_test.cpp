// printf on a guarded connection: the engine's own answer, byte for byte, wherever the engine
// makes its text; a failure (18) wherever it cannot, never the Null the engine's own gives then.
#include "TempHome.h"

#include "platform/CheckedPrintf.h"
#include "platform/Db.h"
#include "platform/QueryGuard.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using namespace vantora;
using namespace vantora::db;

namespace {

// The longest text the checked connection may make, small so that tests reach it cheaply.
constexpr int kLongest = 1000;

// What one printf gave: its bytes, Null, or the failure's code.
struct Answer {
    bool null = false;
    std::string bytes;
    int failure = 0;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a)
{
    if (a.failure)
        return out << "failure " << a.failure;
    if (a.null)
        return out << "Null";
    return out << '\'' << (a.bytes.size() > 60 ? a.bytes.substr(0, 60) + "..." : a.bytes) << "' (" << a.bytes.size()
               << " bytes)";
}

Answer answerOf(Statement& st)
{
    try {
        if (!st.step())
            return {.failure = -1};
        Answer a{.null = st.kind(0) == Statement::Kind::Null, .bytes = std::string(st.getUtf8(0))};
        st.reset();
        return a;
    } catch (const Error& e) {
        return {.failure = e.code()};
    }
}

Answer answerOf(Database& db, const std::string& sql)
{
    Statement st = db.prepare(sql);
    return answerOf(st);
}

// The engine's own printf beside a connection with the checked one, on the same file.
struct Pair {
    test::TempHome home;
    Database engine = Database::openOrCreate(home.path(QStringLiteral("DATA/t.db")), QStringLiteral("k"));
    Database checked = Database::openOrCreate(home.path(QStringLiteral("DATA/t.db")), QStringLiteral("k"));
    Pair()
    {
        checkPrintf(checked.handle());
        sqlite3_limit(checked.handle(), SQLITE_LIMIT_LENGTH, kLongest);
    }
    // What the checked printf must give: the engine's answer, or a failure where the engine's
    // text would reach the limit.
    Answer expected(Statement& st) const
    {
        Answer a = answerOf(st);
        return a.bytes.size() >= static_cast<std::size_t>(kLongest) ? Answer{.failure = SQLITE_TOOBIG} : a;
    }
};

const std::string k500 = "replace(hex(zeroblob(250)), '0', 'a')";

} // namespace

// The formats a clerk writes, and those the engine cannot make: each answers as the engine's
// own, or fails with 18 where the engine's own would give Null or the text up to there.
TEST(CheckedPrintf, AnswersAsTheEngineOrFails)
{
    Pair p;
    checkPrintf(p.checked.handle()); // a second time changes nothing
    struct Case {
        std::string args;
        bool fails;
    };
    const Case cases[] = {
        {"'%d', 42", false},
        {"'%5.2f', 3.14159", false},
        {"'%-8s|', 'ab'", false},
        {"'%q', 'it''s'", false},
        {"'%Q|%Q', NULL, 'a''b'", false},
        {"'%w', 'a\"b'", false},
        {"'%c', 'xyz'", false},
        {"'%x|%X|%o', 255, 255, 8", false},
        {"'%e', 12345.678", false},
        {"'%g|%g', 0.0001, 1e20", false},
        {"'%%|%5%|'", false},
        {"NULL", false},
        {"", false},
        {"'%d|%s|%f'", false}, // no values: the engine takes 0, '' and 0.0
        {"'%d %d', 1", false},
        {"''", false},        // Null
        {"'%s', ''", false},  // an empty text
        {"'%c', ''", false},  // a zero byte
        {"'%n'", false},
        {"'é%sü', 'ß'", false},
        {"'%-5s|%5s|%.1s', 'ü', 'é', 'éa'", false},
        {"'ab%y%d', 7", false}, // the engine stops at a conversion it does not know
        {"'%5y'", false},
        {"'abc%'", false},
        {"char(65, 0, 66)", false}, // read up to the zero byte
        {"x'41', 1", false},
        {"12, 1", false},
        {"'%*d|%-*d|%.*f', 4, 1, -4, 2, -3, 1.0", false},
        {"'%lld %ld %i', 9223372036854775807, 2, 3", false},
        {"'%.*d', 3000000000, 1", true}, // a precision past the limit once the engine makes it an int
        {"'%999d', 1", false},
        {"'%1000d', 1", true},
        {"'ab%998d', 1", true},
        {"'%.*f', 2147483000, 1.0", true},
        {"'%.*f', -2000000000, 1.0", true},
        {"'abc%.*f', 2147483000, 1.0", true},
        {"'%2147483000f', 1.0", true},
        {"'%02147483000d', 1", true},
        {"'%.999g', 1.0", false},
        {"'%.1000g', 1.0", true}, // refused before the engine builds its thousand digits
        {"'%.*c', 5000, 'x'", true},
        {"'%s%s', " + k500 + ", substr(" + k500 + ", 2)", false},
        {"'%s%s', " + k500 + ", " + k500, true},
        {"'%q', replace(hex(zeroblob(300)), '0', '''')", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args);
        const std::string sql = "SELECT printf(" + k.args + ")";
        const Answer checked = answerOf(p.checked, sql);
        // The engine's own is not asked where it would fill gigabytes before its Null.
        if (k.fails)
            EXPECT_EQ(checked, Answer{.failure = SQLITE_TOOBIG});
        else
            EXPECT_EQ(checked, answerOf(p.engine, sql));
    }
}

// Every way of writing a conversion the engine reads (flags, widths and precisions written or
// taken from a value, l and ll, each conversion and some it does not know, a lone % at the end),
// with text around it and with no value up to four, of each kind: the checked printf gives the
// engine's answer, or 18 where the engine's text would reach the limit.
TEST(CheckedPrintf, EveryConversionTakesTheEnginesValues)
{
    Pair p;
    using Value = std::variant<std::nullptr_t, int64_t, double, std::string>;
    const std::vector<std::vector<Value>> valueSets = {
        {},
        {int64_t{7}},
        {int64_t{-5}, 2.5, std::string("x'y")},
        {int64_t{3}, int64_t{4}, 12.345, std::string("é\"s")},
        {nullptr, nullptr, nullptr},
        {std::string("12ab"), 2.5e300, -0.0, int64_t{INT64_MIN}},
    };
    const char* const around[][2] = {{"", ""}, {"é", "|%"}, {"a%%b", "%"}};
    const char* const flags[] = {"", "-0", "# +!"};
    const char* const widths[] = {"", "3", "*", "999", "1000"};
    const char* const precisions[] = {"", ".", ".2", ".*", ".1000"};
    const char* const sizes[] = {"", "ll"};
    const char* const types[] = {"d", "i", "u", "x", "X", "o", "p", "f", "e", "E", "g", "G",
                                 "s", "z", "q", "Q", "w", "c", "n", "%", "y", "T", "r", ""};
    std::vector<Statement> engine, checked;
    for (int n = 0; n <= 4; ++n) {
        std::string sql = "SELECT printf(?1";
        for (int i = 2; i <= n + 1; ++i)
            sql += ",?" + std::to_string(i);
        sql += ")";
        engine.push_back(p.engine.prepare(sql));
        checked.push_back(p.checked.prepare(sql));
    }
    const auto bindAll = [](Statement& st, const std::string& format, const std::vector<Value>& values) {
        st.bind(1, std::string_view(format));
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int at = static_cast<int>(i) + 2;
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>)
                        st.bindNull(at);
                    else if constexpr (std::is_same_v<T, std::string>)
                        st.bind(at, std::string_view(v));
                    else
                        st.bind(at, v);
                },
                values[i]);
        }
    };
    int compared = 0;
    for (const auto& [before, after] : around)
        for (const char* flag : flags)
            for (const char* width : widths)
                for (const char* precision : precisions)
                    for (const char* size : sizes)
                        for (const char* type : types) {
                            const std::string format =
                                std::string(before) + "%" + flag + width + precision + size + type + after;
                            for (const auto& values : valueSets) {
                                Statement& e = engine[values.size()];
                                Statement& c = checked[values.size()];
                                bindAll(e, format, values);
                                bindAll(c, format, values);
                                Answer want = p.expected(e);
                                // A precision past the limit is refused for every number, though
                                // %g, and %f or %e with !, drop the zeros they built.
                                if (std::string(precision) == ".1000" && *type && std::strchr("diuxXopfeEgG", *type))
                                    want = Answer{.failure = SQLITE_TOOBIG};
                                const Answer got = answerOf(c);
                                ++compared;
                                if (got != want) {
                                    ADD_FAILURE() << "printf('" << format << "', " << values.size()
                                                  << " values): " << got << ", the engine: " << want;
                                    return;
                                }
                            }
                        }
    EXPECT_GT(compared, 50'000);
}

// The guard puts the checked printf on its connection and it stays there: a later guard on the
// same connection, and the connection after the guards, answer alike.
TEST(CheckedPrintf, TheGuardsConnectionKeepsIt)
{
    Pair p;
    Database& twin = p.engine.readOnlyTwin();
    for (int round = 0; round < 2; ++round) {
        GuardedReader reader(twin, QueryBounds{.bytes = 64 * 1024});
        Statement st = reader.select(QStringLiteral("SELECT printf('%s|%5.1f', 'a', 2.25)"));
        ASSERT_TRUE(reader.step(st));
        EXPECT_EQ(st.getText(0), QStringLiteral("a|  2.3"));
        Statement tooLong = reader.select(QStringLiteral("SELECT printf('abc%.*f', 100000, 1.0)"));
        try {
            reader.step(tooLong);
            ADD_FAILURE() << "answered " << tooLong.getText(0).toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), SQLITE_TOOBIG);
            EXPECT_EQ(e.text(), QStringLiteral("The query was stopped: one value or row in it would be longer than "
                                               "64 KB, the longest the program allows."));
        }
    }
    EXPECT_EQ(answerOf(twin, "SELECT printf('%d', 5)"), Answer{.bytes = "5"});
    EXPECT_EQ(answerOf(twin, "SELECT printf('abc%.*f', 100000, 1.0)"), Answer{.failure = SQLITE_TOOBIG});
}
