// What the waveform builder costs, each figure beside the yardstick the builder is held to:
//   wav read         a 1,000,000-sample WAV read and resampled to 262,144 points, beside
//                    libsndfile's own read of the file into memory ("ratio": builder over
//                    libsndfile; held to 2)
//   formula          "sin(2*pi*x) + 0.3*sin(6*pi*x)" parsed once and evaluated over 262,144
//                    points in muParser's bulk mode, beside a plain C++ loop of the expression
//   preview paint    the preview plot's paint for a segment of N points (the plot's width, not
//                    N, sets its cost), and the preview's update from a new segment of N points
// Paired figures run interleaved, so both see the same machine load.
#include "builder/BuilderLimits.h"
#include "builder/Formula.h"
#include "builder/PreviewTrace.h"
#include "builder/Resampling.h"
#include "builder/SoundFile.h"
#include "controls/PlotCtrl.h"
#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWindow.h"
#include "platform/gui/NullPainter.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "support/HeadlessBackend.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sndfile.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace b = resources::ids::wavebuilder;

constexpr sf_count_t kWavSamples = 1000000;

// A 16-bit mono WAV of a million samples in the temporary folder, written once.
const std::string& WavFile() {
    static const std::string path = [] {
        const std::string name = (std::filesystem::temp_directory_path() /
                                  ("k2260-builder-bench-" + std::to_string(::getpid()) + ".wav"))
                                     .string();
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(name.c_str(), SFM_WRITE, &info);
        if (file == nullptr) {
            throw std::runtime_error("cannot write " + name);
        }
        std::vector<double> samples(static_cast<std::size_t>(kWavSamples));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] =
                0.8 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 48000);
        }
        sf_writef_double(file, samples.data(), kWavSamples);
        sf_close(file);
        return name;
    }();
    return path;
}

template <typename First, typename Second>
void Interleaved(benchmark::State& state, const char* firstName, First first,
                 const char* secondName, Second second) {
    Clock::duration firstTime{};
    Clock::duration secondTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        first();
        const auto middle = Clock::now();
        second();
        secondTime += Clock::now() - middle;
        firstTime += middle - start;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters[firstName] =
        std::chrono::duration<double, std::milli>(firstTime).count() / iterations;
    state.counters[secondName] =
        std::chrono::duration<double, std::milli>(secondTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(secondTime).count() /
                              std::chrono::duration<double>(firstTime).count();
}

void BM_WavReadAndResample(benchmark::State& state) {
    const std::string& path = WavFile();
    Interleaved(
        state, "libsndfile_ms",
        [&] {
            SF_INFO info{};
            SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
            std::vector<double> samples(static_cast<std::size_t>(info.frames));
            benchmark::DoNotOptimize(sf_readf_double(file, samples.data(), info.frames));
            sf_close(file);
        },
        "builder_ms",
        [&] {
            const auto samples = builder::ReadSoundFile(path, 1);
            if (!samples) {
                throw std::runtime_error(samples.Message());
            }
            benchmark::DoNotOptimize(builder::Resample(*samples, builder::kMaxSegmentPoints));
        });
}
BENCHMARK(BM_WavReadAndResample)->Unit(benchmark::kMillisecond);

void BM_FormulaBulk(benchmark::State& state) {
    constexpr std::size_t kPoints = builder::kMaxSegmentPoints;
    Interleaved(
        state, "loop_ms",
        [&] {
            std::vector<double> values(kPoints);
            for (std::size_t k = 0; k < kPoints; ++k) {
                const double x = static_cast<double>(k) / static_cast<double>(kPoints - 1);
                values[k] =
                    std::sin(2 * std::numbers::pi * x) + 0.3 * std::sin(6 * std::numbers::pi * x);
            }
            benchmark::DoNotOptimize(values.data());
        },
        "muparser_ms",
        [&] {
            benchmark::DoNotOptimize(builder::EvaluateFormula("sin(2*pi*x) + 0.3*sin(6*pi*x)",
                                                              builder::kMaxSegmentPoints));
        });
}
BENCHMARK(BM_FormulaBulk)->Unit(benchmark::kMillisecond);

// The builder's window on the headless backend, for its plot control's size.
class PreviewPlot {
public:
    PreviewPlot() {
        frame_.Create("Frame", gui::Menu{}, {0, 0, 800, 600});
        app_.SetMainWindow(&frame_);
        dialog_.Create(frame_);
        plot_.Attach(dialog_, b::kPlot);
    }
    ~PreviewPlot() {
        dialog_.DestroyWindow();
        frame_.DestroyWindow();
    }
    PreviewPlot(const PreviewPlot&) = delete;
    PreviewPlot& operator=(const PreviewPlot&) = delete;

    // What the builder does with a new segment: reduce it to the plot's columns and load it.
    void Load(const std::vector<double>& points) {
        const gui::Rect client = Control().ClientRect();
        const auto trace = builder::PreviewOf(points, client.right - client.left - 12);
        const auto n = static_cast<double>(points.size());
        plot_.SetRange(1, n - 1, -1.5, 3);
        plot_.SetTraceVisible(1, 1);
        plot_.SetGrid({0, 255, 0}, (n - 1) / 10, 1, 0.3, -1.5);
        plot_.SetXData(1, static_cast<int32_t>(trace.x.size()), trace.x.data());
        plot_.SetYData(1, static_cast<int32_t>(trace.y.size()), trace.y.data());
    }
    void Paint() {
        gui::NullPainter painter;
        plot_.DrawItem(Control(), painter, {});
    }

private:
    gui::Control& Control() { return dialog_.Item(b::kPlot); }

    headless::HeadlessBackend backend_;
    gui::Application app_{backend_};
    gui::FrameWindow frame_;
    gui::Dialog dialog_{resources::DialogResource(resources::ids::kIddWaveformBuilder)};
    CPlotCtrl plot_;
};

std::vector<double> Segment(std::size_t points) {
    std::vector<double> values(points);
    for (std::size_t k = 0; k < points; ++k) {
        values[k] = std::sin(2 * std::numbers::pi * static_cast<double>(k) / 977.0);
    }
    return values;
}

void BM_PreviewPaint(benchmark::State& state) {
    PreviewPlot plot;
    plot.Load(Segment(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        plot.Paint();
    }
}
BENCHMARK(BM_PreviewPaint)
    ->Arg(1000)
    ->Arg(builder::kMaxSegmentPoints)
    ->Unit(benchmark::kMicrosecond);

void BM_PreviewUpdateAndPaint(benchmark::State& state) {
    PreviewPlot plot;
    const std::vector<double> points = Segment(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        plot.Load(points);
        plot.Paint();
    }
}
BENCHMARK(BM_PreviewUpdateAndPaint)
    ->Arg(1000)
    ->Arg(builder::kMaxSegmentPoints)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(WavFile(), ignored);
    return 0;
}
