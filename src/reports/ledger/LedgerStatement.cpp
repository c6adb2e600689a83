#include "reports/ledger/LedgerStatement.h"

#include "reports/ledger/LedgerLayout.h"
#include "reports/page/TextPage.h"

namespace vantora::reports {

namespace {

// A line laid out once and kept: the lines that every page repeats.
std::string laidOut(const std::function<void(LineBytes&)>& layOut)
{
    LineBytes line;
    layOut(line);
    return line.bytes();
}

QByteArrayView viewOf(const std::string& bytes)
{
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The page state of one statement besides what the page writer counts. Each line is laid out
// in one buffer kept for the whole statement and handed to the page writer whole.
class StatementWriter {
public:
    explicit StatementWriter(const LedgerHead& head)
        : head_(head), page_(TextPage::Continue::Ledger),
          rule_(TextPage::kWidth, '-'),
          period_(laidOut([&](LineBytes& l) { ledger::periodLineWithoutPage(l, head.from, head.to); })),
          heads_(laidOut([](LineBytes& l) { ledger::columnHeads(l); })),
          account_(laidOut([&](LineBytes& l) { ledger::accountLine(l, head.account, head.name); })),
          accountRule_(laidOut([](LineBytes& l) { ledger::accountRule(l); })),
          opening_(laidOut([&](LineBytes& l) { ledger::openingLine(l, head.from, head.opening); }))
    {
        LineBytes title;
        hasTitle_ = ledger::titleLine(title, head.segCode);
        title_ = title.bytes();
        page_.header = [this] { header(); };
        page_.afterCount = [this] {
            // The carried-over block comes at the 57th count, except inside the footer's last lines.
            if (++subLineNo_ == kCarriedOverAt && !footerOn_)
                carriedOver();
        };
        page_.pageEnded = [this] {
            subLineNo_ = 1;
            ++accPageNo_;
        };
    }

    bool write(const QString& path, const std::function<bool(LedgerLineBytes*)>& nextLine, QString* error)
    {
        if (!page_.create(path, error))
            return false;
        page_.pageNo = 1;
        page_.startPage();
        running_ = head_.opening;
        LedgerLineBytes t;
        while (nextLine(&t))
            transaction(t);
        footer();
        page_.formFeedLine();
        return page_.commit(error);
    }

private:
    static constexpr int kCarriedOverAt = 57;

    // A line laid out by `layOut` in the line buffer, not counted.
    template <class LayOut>
    void uncounted(LayOut&& layOut)
    {
        line_.clear();
        layOut(line_);
        page_.writeBytes(line_.view());
    }
    // The same, counted.
    template <class LayOut>
    void line(LayOut&& layOut)
    {
        uncounted(layOut);
        page_.count();
    }

    void header()
    {
        page_.lineBytes({});
        page_.lineBytes({});
        if (hasTitle_)
            page_.lineBytes(viewOf(title_));
        line([&](LineBytes& l) { l.raw(period_).number(page_.pageNo); });
        page_.lineBytes(viewOf(rule_));
        page_.lineBytes(viewOf(heads_));
        page_.lineBytes(viewOf(rule_));
        page_.lineBytes(viewOf(account_));
        page_.lineBytes(viewOf(accountRule_));
        if (accPageNo_ == 1)
            page_.lineBytes(viewOf(opening_));
        else
            line([&](LineBytes& l) { ledger::broughtForwardLine(l, carriedDr_, carriedCr_); });
    }

    void carriedOver()
    {
        page_.lineBytes(viewOf(rule_));
        line([&](LineBytes& l) { ledger::carriedOverLine(l, carriedDr_, carriedCr_); });
        page_.lineBytes(viewOf(rule_));
        page_.writeBytes({});
    }

    void transaction(const LedgerLineBytes& t)
    {
        if (t.side == Side::Neither)
            return;
        const bool debit = t.side == Side::Debit;
        (debit ? accountDr_ : accountCr_) += t.value;
        running_ += debit ? -t.value : t.value;
        line([&](LineBytes& l) { ledger::transactionFirstLine(l, t); });
        // The carried totals take the amount once its line is on the page.
        (debit ? carriedDr_ : carriedCr_) += t.value;
        line([&](LineBytes& l) { ledger::transactionSecondLine(l, t, running_); });
        // A narration the build stored as a blank (its stand-in for an empty field) is no narration.
        for (int i = 0; i < 3; ++i)
            if (!t.descBlank[i])
                line([&](LineBytes& l) { ledger::narrationLine(l, t.desc[i]); });
    }

    void footer()
    {
        const Money opening = head_.opening;
        const Money openingDr = opening.isPositive() ? Money() : opening;
        const Money openingCr = opening.isPositive() ? opening : Money();
        const Money closingCr = running_.isPositive() ? running_ : Money();
        const Money closingDr = running_.isPositive() ? Money() : running_;
        line([](LineBytes& l) { ledger::footerRule(l); });
        line([&](LineBytes& l) { ledger::footerOpeningLine(l, opening); });
        line([&](LineBytes& l) { ledger::footerTotalsLine(l, accountDr_, accountCr_); });
        line([&](LineBytes& l) { ledger::footerClosingLine(l, running_); });
        footerOn_ = true;
        line([](LineBytes& l) { ledger::footerRule(l); });
        line([&](LineBytes& l) {
            ledger::grandTotalsLine(l, closingCr + accountDr_ - openingDr, closingDr.abs() + accountCr_ + openingCr);
        });
        page_.writeBytes({});
        uncounted(ledger::noticeFirstLine);
        uncounted(ledger::noticeSecondLine);
        uncounted([&](LineBytes& l) { ledger::endMark(l, head_.account); });
    }

    const LedgerHead& head_;
    TextPage page_;
    LineBytes line_;
    // The same on every page.
    const std::string rule_, period_, heads_, account_, accountRule_, opening_;
    std::string title_;
    bool hasTitle_ = false;
    int subLineNo_ = 0;
    int accPageNo_ = 1;
    bool footerOn_ = false;
    Money carriedDr_, carriedCr_, accountDr_, accountCr_, running_;
};

} // namespace

bool writeLedgerStatement(const QString& path, const LedgerHead& head,
                          const std::function<bool(LedgerLineBytes*)>& nextLine, QString* error)
{
    StatementWriter writer(head);
    return writer.write(path, nextLine, error);
}

} // namespace vantora::reports
