// Figures for repainting, make_equiv, saving and start-up, each beside its floor.
#include "engine/module1.h"
#include "output/output.h"
#include "render/painter_graphics.h"
#include "render/view.h"
#include "ui/auxiliary/windowintro.h"
#include "ui/toolkit.h"
#include "ui/window1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>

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

// REPAINT: the three views as the canvases draw them.
void repaint(benchmark::State& state, int width, int height, bool floorOnly)
{
    enterHeavy();
    describeSurface(width, height);
    std::array<QImage, 3> images;
    for (QImage& image : images)
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int view = 1; view <= 3; ++view) {
            QImage& image = images[static_cast<std::size_t>(view - 1)];
            if (floorOnly) {
                image.fill(Qt::white);
                continue;
            }
            QPainter painter(&image);
            PainterGraphics g(painter);
            clearwin(g);
            display(g, view);
        }
        benchmark::DoNotOptimize(images[2].constBits());
    }
    state.counters["positions"] = static_cast<double>(np);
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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.0f ms, peak memory %.0f MB\n", static_cast<double>(clock.elapsed()),
                static_cast<double>(usage.ru_maxrss) / 1024.0);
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
    ms(benchmark::RegisterBenchmark("repaint/three-view", repaint, 960, 540, false));
    ms(benchmark::RegisterBenchmark("repaint/three-view/floor", repaint, 960, 540, true));
    ms(benchmark::RegisterBenchmark("repaint/single-plane", repaint, 1920, 1080, false));
    ms(benchmark::RegisterBenchmark("repaint/single-plane/floor", repaint, 1920, 1080, true));
    benchmark::RegisterBenchmark("make_equiv/largest-orbit", equiv, 0.1f, 0.1f, 0.1f)
        ->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("make_equiv/near-corner", equiv, 0.01f, 0.02f, 0.03f)
        ->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("save/largest", save)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("save/largest/floor", saveFloor)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("startup/introduction-shown", startupToIntroduction, self)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::printf("\n%-30s %12s %12s %8s\n", "figure (median)", "time", "floor", "ratio");
    for (const auto& [name, time] : collector.medians) {
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "/floor") == 0)
            continue;
        const auto floor = collector.medians.find(name + "/floor");
        if (floor != collector.medians.end())
            std::printf("%-30s %12.3f %12.3f %8.2f\n", name.c_str(), time, floor->second, time / floor->second);
        else
            std::printf("%-30s %12.3f %12s %8s\n", name.c_str(), time, "-", "-");
    }
    std::printf("(times in the unit of each benchmark above)\n\nsave at the largest setting, own process: ");
    std::fflush(stdout);
    QProcess probe;
    probe.start(self, {"--save-probe"});
    probe.waitForFinished(600000);
    std::printf("%s", probe.readAllStandardOutput().constData());
    return 0;
}
