// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the program's start-up and the baselines alternately, offscreen, and prints the
// median time to the first shown frame (and to the phases before it: the application
// made, the main menu built and shown), the whole run's wall time (start-up, first
// frame and tear-down), processor time, page faults and peak memory of each, and the
// time ratios both as the ratio of the medians and as the median of the ratios of each
// side-by-side pair (the steadier figure on a busy machine). Each program tells the
// moment its first frame is done through a pipe (FirstFrame.h). The baselines: a bare
// window (at the menu's designed size and maximised, as the menu starts here), which
// draws no text, and a window of the menu's size with a label and a button in the
// designs' face, which starts the font system as every window with text must.
// The program keeps its picture renderings in the user's cache folder; the main series
// runs with a cache of its own, filled by the first run, as every start after the
// first finds it. A last series starts with an empty cache each time (a first start).
//   bench_startup [runs]     (default 21 of each)
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double frameMs; // to the first frame; -1 when the program never told it
    double appMs; // to the application made
    double shownMs; // to the main menu built and shown (the menu only; else -1)
    double ms;
    double cpuMs;
    long faults;
    long peakKb;
};

double toMs(const timeval &t)
{
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

// cacheHome: the user cache folder the run sees (empty: the bench's environment);
// argument: one for the program, if any.
long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The runtime folder every run is given, so that Qt finds one (and says nothing).
QByteArray runtimeFolder()
{
    static const QTemporaryDir folder;
    return folder.path().toLocal8Bit();
}

// marks: how many moments the program marks (the last being its first frame).
Run runOnce(const QByteArray &program, int marks, const QByteArray &cacheHome = {}, const char *argument = nullptr)
{
    int frame[2];
    if (pipe(frame) != 0)
        return { -1, -1, -1, -1, -1, -1, -1 };
    const QByteArray runtime = runtimeFolder();
    const long long started = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(frame[0]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
        setenv("FIRST_FRAME_FD", QByteArray::number(frame[1]).constData(), 1);
        if (!cacheHome.isEmpty())
            setenv("XDG_CACHE_HOME", cacheHome.constData(), 1);
        execl(program.constData(), program.constData(), argument, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(frame[1]);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double ms = (monotonicNs() - started) / 1e6;
    // The marks the program wrote: the application made, for the main menu the menu
    // built and shown, and last the first frame.
    long long marked[3] = {};
    const ssize_t got = read(frame[0], marked, sizeof marked);
    const int count = got > 0 ? int(got / sizeof marked[0]) : 0;
    const bool told = count == marks;
    close(frame[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !told)
        std::fprintf(stderr, "%s failed (status %d)\n", program.constData(), status);
    const auto since = [&](long long ns) { return (ns - started) / 1e6; };
    return { told ? since(marked[count - 1]) : -1, told ? since(marked[0]) : -1,
        told && count == 3 ? since(marked[1]) : -1, ms, toMs(usage.ru_utime) + toMs(usage.ru_stime), usage.ru_minflt,
        usage.ru_maxrss };
}

// The menu marks its application made, itself built and shown, and its first frame; a
// baseline its application made and its first frame.
constexpr int MenuMarks = 3;
constexpr int BaselineMarks = 2;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    const QDir dir(QCoreApplication::applicationDirPath());
    const QByteArray menu = dir.filePath(QStringLiteral("bench_startup_menu")).toLocal8Bit();
    const QByteArray bare = dir.filePath(QStringLiteral("bench_startup_bare")).toLocal8Bit();
    const QByteArray text = dir.filePath(QStringLiteral("bench_startup_text")).toLocal8Bit();

    const QTemporaryDir keptPictures;
    const QByteArray cache = keptPictures.path().toLocal8Bit();
    runOnce(menu, MenuMarks, cache); // warm the file cache for both, and fill the picture cache
    runOnce(bare, BaselineMarks);
    runOnce(text, BaselineMarks, {}, "--maximized");
    std::vector<Run> menuRuns, bareRuns, maximizedRuns, textRuns;
    for (int i = 0; i < runs; ++i) {
        // Alternate which of the pair goes first, so neither always follows the other.
        const Run m = i % 2 ? runOnce(menu, MenuMarks, cache) : Run {};
        bareRuns.push_back(runOnce(bare, BaselineMarks));
        menuRuns.push_back(i % 2 ? m : runOnce(menu, MenuMarks, cache));
        maximizedRuns.push_back(runOnce(bare, BaselineMarks, {}, "--maximized"));
        textRuns.push_back(runOnce(text, BaselineMarks, {}, "--maximized"));
    }
    std::vector<Run> firstRuns;
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        const QTemporaryDir empty;
        firstRuns.push_back(runOnce(menu, MenuMarks, empty.path().toLocal8Bit()));
    }
    const auto med = [](const std::vector<Run> &all, auto field) {
        std::vector<double> values;
        for (const Run &r : all)
            values.push_back(double(r.*field));
        return median(values);
    };
    // The median of the menu's side-by-side ratios against one baseline.
    const auto paired = [&](const std::vector<Run> &baseline, double Run::*field) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < menuRuns.size(); ++i)
            ratios.push_back(menuRuns[i].*field / baseline[i].*field);
        return median(ratios);
    };
    const auto row = [&](const char *name, const std::vector<Run> &all, const char *note) {
        std::printf("%-22s %7.1f  %7.1f  %7.1f   %11.0f   %7.1f   %s\n", name, med(all, &Run::frameMs),
            med(all, &Run::ms), med(all, &Run::cpuMs), med(all, &Run::faults), med(all, &Run::peakKb) / 1024.0, note);
    };
    std::printf("runs of each           %d\n", runs);
    std::printf("                       to frame  whole ms   cpu ms   page faults   peak MB\n");
    row("main menu first frame", menuRuns, "");
    row("bare window", bareRuns, "");
    row("bare window maximised", maximizedRuns, "(as the menu starts here)");
    row("label and button", textRuns, "(maximised, as the menu starts here)");
    row("menu, empty cache", firstRuns, "(a first start)");
    std::printf("\nphases, ms from the start      application made   menu built and shown   first frame\n");
    std::printf("main menu                      %7.1f            %7.1f                %7.1f\n",
        med(menuRuns, &Run::appMs), med(menuRuns, &Run::shownMs), med(menuRuns, &Run::frameMs));
    std::printf("label and button               %7.1f                                   %7.1f\n",
        med(textRuns, &Run::appMs), med(textRuns, &Run::frameMs));
    std::printf("\ntime ratios of the main menu   to first frame   whole run\n");
    std::printf("against the bare window        %7.2f        %7.2f   (ratio of medians; goal <= 1.30)\n",
        med(menuRuns, &Run::frameMs) / med(bareRuns, &Run::frameMs), med(menuRuns, &Run::ms) / med(bareRuns, &Run::ms));
    std::printf("  side by side                 %7.2f        %7.2f   (median of the pairs' ratios)\n",
        paired(bareRuns, &Run::frameMs), paired(bareRuns, &Run::ms));
    std::printf("against the bare maximised     %7.2f        %7.2f   (pairs, same window size)\n",
        paired(maximizedRuns, &Run::frameMs), paired(maximizedRuns, &Run::ms));
    std::printf("against label and button      %7.2f        %7.2f   (pairs; goal <= 1.15)\n",
        paired(textRuns, &Run::frameMs), paired(textRuns, &Run::ms));
    const double mm = med(menuRuns, &Run::peakKb) / 1024.0;
    std::printf("extra memory                   %7.1f MB  (against the bare window; goal <= 15 MB)\n",
        mm - med(bareRuns, &Run::peakKb) / 1024.0);
    std::printf("  against label and button     %7.1f MB\n", mm - med(textRuns, &Run::peakKb) / 1024.0);
    return 0;
}
