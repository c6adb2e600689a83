/*
 * Builds a throwaway branch accounts database for the balance tests. The constructor creates every
 * table and index that the accounts schema lists. Each add overload inserts one ACMFAS account or
 * one TRANFAS transaction and returns the fixture, so calls can be chained. Acct and Line each
 * carry one row, with defaults of segment CM and branch 12, so a test names only what it varies;
 * missing values become SQL NULLs. While the same home is current, path names the same file that
 * the constructor opens, so windows can later open it through the shared connection.
 */
#pragma once
// A small hand-made branch accounts database for the balance tests: the tables as the build
// creates them (indexes included), ACMFAS and TRANFAS filled row by row.
#include "TempHome.h"
#include "accountsdb/AccountsTables.h"
#include "accountsdb/loader/Schema.h"
#include "platform/Db.h"
#include "platform/Home.h"

#include <QString>

#include <memory>
#include <optional>

namespace vantora::test {

struct Acct {
    Acct(QString acno, QString name, std::optional<double> clb, QString seg = QStringLiteral("CM"),
         double branch = 12, QString asOn = QStringLiteral("2025-03-31"), QString phone = QString())
        : acno(std::move(acno)), name(std::move(name)), clb(clb), seg(std::move(seg)), branch(branch),
          asOn(std::move(asOn)), phone(std::move(phone))
    {
    }
    QString acno;
    QString name;
    // nullopt stores a NULL balance, which differs from a stored 0.0 in the lists that show zero
    // balances.
    std::optional<double> clb;
    QString seg;
    double branch;
    QString asOn;  // null stores a null
    QString phone; // null stores a null
};

struct Line {
    using Text = std::optional<QString>;
    Line(QString date, QString acno, QString sou, double val, QString seg = QStringLiteral("CM"),
         Text desc1 = QStringLiteral("D1"), Text desc2 = QStringLiteral("D2"), Text desc3 = QStringLiteral("D3"),
         double branch = 12)
        : date(std::move(date)), acno(std::move(acno)), sou(std::move(sou)), val(val), seg(std::move(seg)),
          desc1(std::move(desc1)), desc2(std::move(desc2)), desc3(std::move(desc3)), branch(branch)
    {
    }
    QString date; // ISO
    QString acno;
    QString sou;
    double val;
    QString seg;
    Text desc1, desc2, desc3; // nullopt stores a null
    double branch;
};

// The database DATA/VANT012.mdb of the current home; by default in a home of its own.
class BranchDb {
public:
    // With ownHome false no TempHome is made and the file goes into whichever home is current, as
    // the window fixtures need.
    explicit BranchDb(bool ownHome = true)
    {
        if (ownHome)
            home_ = std::make_unique<TempHome>();
        db_ = db::Database::openOrCreate(Home::dataFile(QStringLiteral("VANT012.mdb")), QStringLiteral("tubrek"));
        // Each table is created before its indexes, because an index needs its table to exist.
        for (const auto& def : accountsdb::accountsTables()) {
            db_.exec(loader::createTableSql(def));
            for (const auto& ix : def.indexes)
                db_.exec(loader::createIndexSql(def, ix));
        }
    }

    BranchDb& add(const Acct& a)
    {
        db::Statement st = db_.prepare(
            "INSERT INTO ACMFAS (acno, nam, clb, SEGCODE, bran_code, ason, phone) VALUES (?1,?2,?3,?4,?5,?6,?7)");
        st.bind(1, a.acno).bind(2, a.name);
        // The conditional picks the bind call, so a missing balance binds NULL at ?3 rather than
        // 0.
        a.clb ? st.bind(3, *a.clb) : st.bindNull(3);
        st.bind(4, a.seg).bind(5, a.branch);
        // Only a null QString binds NULL; an empty but non-null string is stored as empty text.
        a.asOn.isNull() ? st.bindNull(6) : st.bind(6, a.asOn);
        a.phone.isNull() ? st.bindNull(7) : st.bind(7, a.phone);
        st.run();
        return *this;
    }

    BranchDb& add(const Line& l)
    {
        db::Statement st = db_.prepare("INSERT INTO TRANFAS (date1, acno, sou, val, segcode, desc1, desc2, desc3, "
                                       "bran_code) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)");
        st.bind(1, l.date).bind(2, l.acno).bind(3, l.sou).bind(4, l.val).bind(5, l.seg);
        // A nullopt description binds NULL. Line's defaults D1, D2 and D3 keep the descriptions
        // non-null unless a test passes nullopt.
        l.desc1 ? st.bind(6, *l.desc1) : st.bindNull(6);
        l.desc2 ? st.bind(7, *l.desc2) : st.bindNull(7);
        l.desc3 ? st.bind(8, *l.desc3) : st.bindNull(8);
        st.bind(9, l.branch);
        st.run();
        return *this;
    }

    // Gives direct access for tests that alter the schema, such as dropping ACMFAS, or that pass
    // the connection to fillBalanceList.
    db::Database& db() { return db_; }

    // The path of the database file.
    static QString path() { return Home::dataFile(QStringLiteral("VANT012.mdb")); }

private:
    // home_ is declared before db_, so members are destroyed in reverse order and the database
    // closes before the TempHome is destroyed.
    std::unique_ptr<TempHome> home_;
    db::Database db_;
};

} // namespace vantora::test
