// Settings benchmark: a Settings.ini of many lines the program does not read (100,000 keys it
// does not know, about 0.9 MB), read as the start reads it and its box shown as the start shows
// it, beside the same number of comment lines, which are read and never said. Every file holds
// every key, so no load writes. Each round runs every step once, in turn (--runs rounds); the
// table gives the median with its spread (smallest and largest), and the ratio to the comment
// lines' read, taken round by round. scripts/bench.sh settings runs it (--lines 100000
// --runs 5).
#include "Offscreen.h"
#include "Rounds.h"
#include "TempHome.h"

#include "platform/Settings.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

using namespace vantora;

namespace {

struct Options {
    int lines = 100000;
    int runs = 5;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--lines") == 0)
            o.lines = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--runs") == 0)
            o.runs = std::max(1, std::atoi(argv[i + 1]));
    }
    return o;
}

// Every key the program reads, then `lines` lines made by `line`.
QByteArray settingsFile(int lines, const std::function<QByteArray(int)>& line)
{
    QByteArray text = "[database]\npassword=bench\n[ftp]\nanonymousPassword=x\nservers=a\nport=21\n"
                      "[ftptest]\nserver=s\nuser=u\npassword=p\n[commands]\nprint=lp\ncalculator=c\n"
                      "[dates]\ndayFirst=yes\n[database]\n";
    for (int i = 0; i < lines; ++i)
        text += line(i);
    return text;
}

// What a load of the file gives to say, one text.
QString loaded(const test::TempHome& home, const QByteArray& file)
{
    home.write(QStringLiteral("Settings.ini"), file);
    (void)AppSettings::load();
    return AppSettings::takeNotices().join(QLatin1Char('\n'));
}

// The start's box of the text, shown and then answered.
void shownInABox(const QString& text)
{
    QTimer::singleShot(0, [] { forms::answerOpenBoxes(); });
    forms::MsgBox(text, vbCritical, QStringLiteral("Error"));
}

void row(const char* name, const bench::Series& ms, const bench::Series& ratio)
{
    std::printf("%-44s %22s ms  %18s\n", name, bench::spreadText(bench::spreadOf(ms)).c_str(),
                ratio.empty() ? "" : bench::spreadText(bench::spreadOf(ratio), 2).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenQuietly();
    QApplication app(argc, argv);
    const Options o = parse(argc, argv);
    test::TempHome home;
    const QByteArray comments = settingsFile(o.lines, [](int i) { return "; n" + QByteArray::number(i) + "\n"; });
    const QByteArray unknown = settingsFile(o.lines, [](int i) { return "k" + QByteArray::number(i) + "=v\n"; });
    std::printf("Settings.ini of %d lines after its keys: comments %.2f MB, unknown keys %.2f MB\n", o.lines,
                comments.size() / 1048576.0, unknown.size() / 1048576.0);

    QString notice;
    const auto series = bench::interleavedMs(o.runs, {
        [&] { (void)loaded(home, comments); },
        [&] {
            // Said once a run: the first load's text is the one the start shows.
            if (const QString said = loaded(home, unknown); !said.isEmpty())
                notice = said;
        },
        [&] { shownInABox(notice); },
    });
    std::printf("%-44s %22s     %18s\n", "", "median (min-max)", "x comments' read");
    row("read, comment lines (nothing said)", series[0], {});
    row("read, unknown keys (the notice made)", series[1], bench::ratios(series[1], series[0]));
    row("the notice's box shown", series[2], bench::ratios(series[2], series[0]));
    std::printf("the notice: %lld characters\n", static_cast<long long>(notice.size()));
    return 0;
}
