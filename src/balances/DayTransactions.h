#pragma once
#include "platform/Db.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantora::balances {

// One TRANFAS line of the day, as the day view shows it.
struct DayLine {
    QString date;  // "7/11/2007": day/month/year without leading zeros
    QString acno;
    QString sou;   // "C" or "D" as stored
    std::optional<double> val; // the amount; shown as plain number text (plainNumber)
    QString desc1, desc2, desc3;
};

// The heads of the day view's seven columns.
inline constexpr std::array<const char*, 7> kDayColumns{"DATE1", "ACNO", "SOU", "VAL", "DESC1", "DESC2", "DESC3"};

// The segments in the order the view fills them, and the order of their buttons and keys.
inline constexpr std::array<const char*, 6> kDaySegments{"CM", "BM", "FO", "BF", "FOC", "MCX"};

// The day's query: the date (ISO) bound as ?1 and the segment as ?2, ordered by account.
std::string dayLinesSql();

// Every line of the date in the segment, of every branch, ordered by account and within an
// account as stored. Throws db::Error when the query fails.
std::vector<DayLine> dayLines(db::Database& db, const QDate& day, const QString& segCode);

} // namespace vantora::balances
