#include "reports/ledger/LedgerStatement.h"

#include "reports/ledger/LedgerLayout.h"
#include "reports/page/TextPage.h"

namespace vantora::reports {

namespace {

// The page state of one statement besides what the page writer counts.
class StatementWriter {
public:
    explicit StatementWriter(const LedgerHead& head)
        : head_(head), page_(TextPage::Continue::Ledger), title_(ledger::titleLine(head.segCode)),
          heads_(ledger::columnHeads()), account_(ledger::accountLine(head.account, head.name)),
          accountRule_(ledger::accountRule()), opening_(ledger::openingLine(head.from, head.opening))
    {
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

    bool write(const QString& path, const std::function<bool(LedgerLine*)>& nextLine, QString* error)
    {
        if (!page_.create(path, error))
            return false;
        page_.pageNo = 1;
        page_.startPage();
        running_ = head_.opening;
        LedgerLine line;
        while (nextLine(&line))
            transaction(line);
        footer();
        page_.formFeedLine();
        return page_.commit(error);
    }

private:
    static constexpr int kCarriedOverAt = 57;

    void header()
    {
        page_.line(QString());
        page_.line(QString());
        if (!title_.isEmpty())
            page_.line(title_);
        page_.line(ledger::periodLine(head_.from, head_.to, page_.pageNo));
        page_.line(TextPage::rule());
        page_.line(heads_);
        page_.line(TextPage::rule());
        page_.line(account_);
        page_.line(accountRule_);
        if (accPageNo_ == 1)
            page_.line(opening_);
        else
            page_.line(ledger::broughtForwardLine(carriedDr_, carriedCr_));
    }

    void carriedOver()
    {
        page_.line(TextPage::rule());
        page_.line(ledger::carriedOverLine(carriedDr_, carriedCr_));
        page_.line(TextPage::rule());
        page_.write(QString());
    }

    void transaction(const LedgerLine& line)
    {
        if (line.side == Side::Neither)
            return;
        const bool debit = line.side == Side::Debit;
        (debit ? accountDr_ : accountCr_) += line.value;
        running_ += debit ? -line.value : line.value;
        page_.line(ledger::transactionFirstLine(line));
        // The carried totals take the amount once its line is on the page.
        (debit ? carriedDr_ : carriedCr_) += line.value;
        page_.line(ledger::transactionSecondLine(line, running_));
        // A narration the build stored as a blank (its stand-in for an empty field) is no narration.
        for (const QString& d : line.desc)
            if (!isBlank(d))
                page_.line(ledger::narrationLine(d));
    }

    void footer()
    {
        const Money opening = head_.opening;
        const Money openingDr = opening.isPositive() ? Money() : opening;
        const Money openingCr = opening.isPositive() ? opening : Money();
        const Money closingCr = running_.isPositive() ? running_ : Money();
        const Money closingDr = running_.isPositive() ? Money() : running_;
        page_.line(ledger::footerRule());
        page_.line(ledger::footerOpeningLine(opening));
        page_.line(ledger::footerTotalsLine(accountDr_, accountCr_));
        page_.line(ledger::footerClosingLine(running_));
        footerOn_ = true;
        page_.line(ledger::footerRule());
        page_.line(ledger::grandTotalsLine(closingCr + accountDr_ - openingDr, closingDr.abs() + accountCr_ + openingCr));
        page_.write(QString());
        page_.write(ledger::noticeFirstLine());
        page_.write(ledger::noticeSecondLine());
        page_.write(ledger::endMark(head_.account));
    }

    const LedgerHead& head_;
    TextPage page_;
    const QString title_, heads_, account_, accountRule_, opening_; // the same on every page
    int subLineNo_ = 0;
    int accPageNo_ = 1;
    bool footerOn_ = false;
    Money carriedDr_, carriedCr_, accountDr_, accountCr_, running_;
};

} // namespace

bool writeLedgerStatement(const QString& path, const LedgerHead& head,
                          const std::function<bool(LedgerLine*)>& nextLine, QString* error)
{
    StatementWriter writer(head);
    return writer.write(path, nextLine, error);
}

} // namespace vantora::reports
