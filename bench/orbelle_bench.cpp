// Figures for repainting, make_equiv, saving, opening the largest diagram and start-up, each
// beside its floor.
#include "groups/catalogue.h"
#include "groups/identify.h"
#include "output/document/document.h"
#include "engine/module1.h"
#include "output/output.h"
#include "render/allelements.h"
#include "render/kept_picture.h"
#include "render/painter_graphics.h"
#include "render/view.h"
#include "ui/auxiliary/windowintro.h"
#include "toolkit/toolkit.h"
#include "ui/window1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Module1;

namespace {

// F centering, a plane of each kind normal to each axis, 2-fold and 2_1 axes along each
// axis and two inversion centres.
const char* const heavy[] = {"L5", "m10", "g101", "g112", "g123", "m21", "g201", "g212",
                             "g223", "m32", "g301", "g312", "g323", "r1000", "s1011",
                             "r2000", "s2101", "r3000", "s3110", "i0000", "i0111"};

void enterHeavy()
{
    startup(1920, 1080);
    for (const char* c : heavy)
        apply_command(c);
    sym = 1;
    eqpos = 1;
}

void describeSurface(int width, int height)
{
    canvaswidth = width;
    canvasheight = height;
    set_borders();
}

// REPAINT: views as the canvases draw them (no description: nobody listens), through the
// pixels each canvas keeps. The three-view mode of a 1920 x 1080 window draws three
// 960 x 540 views; a plane mode one view of the whole window. A repaint after a change
// (an element, a preference, a resize) finds nothing kept and draws the view afresh.
enum class Paint { Floor, Repeated, AfterChange };

void paintViews(benchmark::State& state, int width, int height, std::vector<int> views, Paint paint)
{
    describeSurface(width, height);
    std::vector<QImage> images;
    std::vector<std::unique_ptr<KeptPicture>> kept;
    for (std::size_t k = 0; k < views.size(); ++k) {
        images.emplace_back(width, height, QImage::Format_ARGB32_Premultiplied);
        kept.push_back(std::make_unique<KeptPicture>());
    }
    for (auto _ : state) {
        for (std::size_t k = 0; k < views.size(); ++k) {
            QImage& image = images[k];
            if (paint == Paint::Floor) {
                image.fill(Qt::white);
                continue;
            }
            if (paint == Paint::AfterChange)
                kept[k] = std::make_unique<KeptPicture>();
            QPainter painter(&image);
            kept[k]->paint(painter, [&](Graphics& g) {
                clearwin(g);
                display(g, views[k], {}, false);
            });
        }
        benchmark::DoNotOptimize(images.back().constBits());
    }
    state.counters["positions"] = static_cast<double>(np);
}

void repaint(benchmark::State& state, int width, int height, std::vector<int> views, Paint paint)
{
    enterHeavy();
    paintViews(state, width, height, std::move(views), paint);
}

// Every symmetry element of a catalogue group shown, in the three-view mode.
void repaintAll(benchmark::State& state, const char* group, Paint paint)
{
    startup(1920, 1080);
    const Groups::Entry* entry = Groups::find_entry(group);
    if (entry == nullptr || !Groups::load(*entry).empty()) {
        state.SkipWithError("group not in the catalogue");
        return;
    }
    sym = 1;
    eqpos = 1;
    allelements = 1;
    paintViews(state, 960, 540, {1, 2, 3}, paint);
    allelements = 0;
}

// MAKE_EQUIV
void equiv(benchmark::State& state, float x, float y, float z)
{
    enterHeavy();
    pos(1, 1) = x;
    pos(2, 1) = y;
    pos(3, 1) = z;
    for (auto _ : state) {
        np = 1;
        make_equiv();
        benchmark::DoNotOptimize(np);
    }
    state.counters["positions"] = static_cast<double>(np);
}

// OPENING the largest diagram the file format allows: Pnma's elements entered over and over
// up to the most commands a file holds, the general position at the coordinates' limit.
void openLargest(benchmark::State& state)
{
    startup(1920, 1080);
    const char* const pnma[] = {"g113", "m21", "g311", "i0000"};
    Document::Diagram d;
    for (int i = 0; i < Document::kMostCommands; ++i)
        d.commands.push_back(pnma[i % 4]);
    const double limit = Document::kLargestCoordinate;
    d.position = {limit, limit, 0.1 - limit};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.orbelle"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Document::toJson(d)) < 0) {
        state.SkipWithError("cannot write the diagram");
        return;
    }
    file.close();
    for (auto _ : state) {
        const QString error = Document::open(path);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(Groups::identify().number);
    }
    state.counters["operations"] = static_cast<double>(nsym);
}

// SAVING at the largest setting: a 1920 x 1080 window saved at 5.
struct SaveWindow {
    SaveWindow()
    {
        window.setCentralWidget(new QWidget);
        window.resize(1920, 1080);
        Toolkit::setMainWindow(&window);
        enterHeavy();
        ipf = 5;
    }
    ~SaveWindow() { Toolkit::setMainWindow(nullptr); }
    QMainWindow window;
    QTemporaryDir dir;
};

void save(benchmark::State& state)
{
    SaveWindow w;
    Output::setSaveDialog([&](const QString&, const QString& name) { return w.dir.filePath(name); });
    for (auto _ : state)
        saveplot();
    Output::setSaveDialog(nullptr);
}

// The floor: writing the same three finished pictures as PNG, one after another.
void saveFloor(benchmark::State& state)
{
    SaveWindow w;
    describeSurface(9600, 5400);
    pf = 5;
    std::array<QImage, 3> pictures;
    for (int n = 0; n < 3; ++n) {
        QImage& p = pictures[static_cast<std::size_t>(n)];
        p = QImage(9600, 5400, QImage::Format_RGB888);
        p.fill(Qt::white);
        QPainter painter(&p);
        PainterGraphics g(painter);
        g.setFontSize(270 + 10);
        display(g, n + 1);
    }
    pf = 1;
    for (auto _ : state)
        for (int n = 0; n < 3; ++n)
            Output::writePng(pictures[static_cast<std::size_t>(n)], w.dir.filePath(QString("floor%1.png").arg(n)));
}

// START-UP: a child process starts the program and reports when the introduction shows.
int startupProbe()
{
    std::unique_ptr<Window1> window = Orbelle::start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        WindowIntro* intro = Toolkit::existing<WindowIntro>();
        if (intro != nullptr && intro->isVisible()) {
            std::puts("shown");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    poll.start(0);
    return QApplication::exec();
}

void startupToIntroduction(benchmark::State& state, const QString& self)
{
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(self, {"--startup-probe"});
        child.waitForReadyRead(10000);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        child.waitForFinished(10000);
    }
}

// Peak memory of one save at the largest setting, in a process of its own.
int saveProbe()
{
    SaveWindow w;
    Output::setSaveDialog([&](const QString&, const QString& name) { return w.dir.filePath(name); });
    QElapsedTimer clock;
    clock.start();
    saveplot();
    // VmHWM is this process's own peak: ru_maxrss would carry over the bench process's
    // peak at the fork, the floor's three whole pictures included.
    double peakMb = -1;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("VmHWM:"))
                peakMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    std::printf("%.0f %.0f\n", static_cast<double>(clock.elapsed()), peakMb);
    return 0;
}

// Collects the medians so each figure can be printed beside its floor.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--startup-probe")
        return startupProbe();
    if (argc > 1 && std::string(argv[1]) == "--save-probe")
        return saveProbe();
    const QString self = QCoreApplication::applicationFilePath();

    auto ms = [](benchmark::internal::Benchmark* b) {
        return b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
    };
    const std::vector<int> three{1, 2, 3};
    for (const Paint paint : {Paint::Repeated, Paint::AfterChange}) {
        const std::string suffix = paint == Paint::AfterChange ? "/after-change" : "";
        ms(benchmark::RegisterBenchmark(("repaint/three-view" + suffix).c_str(), repaint, 960, 540, three, paint));
        static const char* const planes[] = {"ab", "bc", "ca"};
        for (int view = 1; view <= 3; ++view)
            ms(benchmark::RegisterBenchmark((std::string("repaint/single-view/") + planes[view - 1] + suffix).c_str(),
                                            repaint, 1920, 1080, std::vector<int>{view}, paint));
        for (const char* group : {"Cmmm", "Fmmm", "Ibca"})
            ms(benchmark::RegisterBenchmark((std::string("repaint/all-elements/") + group + suffix).c_str(),
                                            repaintAll, group, paint));
    }
    ms(benchmark::RegisterBenchmark("repaint/three-view/floor", repaint, 960, 540, three, Paint::Floor));
    ms(benchmark::RegisterBenchmark("repaint/single-view/floor", repaint, 1920, 1080, std::vector<int>{1}, Paint::Floor));
    ms(benchmark::RegisterBenchmark("repaint/all-elements/floor", repaint, 960, 540, three, Paint::Floor));
    benchmark::RegisterBenchmark("make_equiv/largest-orbit", equiv, 0.1f, 0.1f, 0.1f)
        ->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("make_equiv/near-corner", equiv, 0.01f, 0.02f, 0.03f)
        ->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
    ms(benchmark::RegisterBenchmark("open/largest-diagram", openLargest));
    benchmark::RegisterBenchmark("save/largest", save)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("save/largest/floor", saveFloor)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("startup/introduction-shown", startupToIntroduction, self)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    // Budgets: a time in ms, or a share of the floor (the save). A repaint's budget is for
    // the repaints of an unchanged diagram (exposing, hovering); the figure after a change
    // is printed beside it, with no budget of its own.
    struct Budget {
        const char* prefix;
        double ms;
        double ofFloor;
    };
    const Budget budgets[] = {{"repaint/three-view", 4, 0}, {"repaint/single-view/", 5, 0},
                              {"repaint/all-elements/", 8, 0}, {"save/largest", 0, 0.4},
                              {"open/largest-diagram", 1000, 0}};
    auto floorOf = [&](const std::string& name) {
        for (std::string base = name; !base.empty(); base = base.substr(0, base.rfind('/'))) {
            const auto floor = collector.medians.find(base + "/floor");
            if (floor != collector.medians.end())
                return floor->second;
            if (base.find('/') == std::string::npos)
                break;
        }
        return -1.0;
    };
    auto verdict = [](bool within) { return within ? "" : "  over budget"; };

    std::printf("\n%-40s %10s %10s %8s %16s\n", "figure (median)", "time", "floor", "ratio", "budget");
    for (const auto& [name, time] : collector.medians) {
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "/floor") == 0)
            continue;
        const double floor = floorOf(name);
        char ratio[32] = "-", floorText[32] = "-", budgetText[32] = "-";
        if (floor > 0) {
            std::snprintf(floorText, sizeof floorText, "%.3f", floor);
            std::snprintf(ratio, sizeof ratio, "%.2f", time / floor);
        }
        const char* over = "";
        const bool afterChange = name.size() > 13 && name.compare(name.size() - 13, 13, "/after-change") == 0;
        for (const Budget& b : budgets) {
            if (name.rfind(b.prefix, 0) != 0 || afterChange)
                continue;
            if (b.ms > 0) {
                std::snprintf(budgetText, sizeof budgetText, "< %g ms", b.ms);
                over = verdict(time < b.ms);
            } else {
                std::snprintf(budgetText, sizeof budgetText, "<= %.2f x floor", b.ofFloor);
                over = verdict(floor > 0 && time <= b.ofFloor * floor);
            }
        }
        std::printf("%-40s %10.3f %10s %8s %16s%s\n", name.c_str(), time, floorText, ratio, budgetText, over);
    }
    std::printf("(times in the unit of each benchmark above)\n");
    if (collector.medians.count("save/largest") == 0)
        return 0;
    // Peak memory is the whole process's, Qt and its fonts included.
    QProcess probe;
    probe.start(self, {"--save-probe"});
    probe.waitForFinished(600000);
    double probeMs = 0, peakMb = 0;
    if (std::sscanf(probe.readAllStandardOutput().constData(), "%lf %lf", &probeMs, &peakMb) == 2)
        std::printf("%-40s %7.0f MB %10s %8s %16s%s   (%.0f ms, own process)\n", "save/largest peak memory", peakMb,
                    "-", "-", "< 150 MB", verdict(peakMb < 150), probeMs);
    else
        std::printf("save/largest peak memory: the probe failed\n");
    return 0;
}
