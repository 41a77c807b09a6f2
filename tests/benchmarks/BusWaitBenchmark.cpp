// What running an exchange as a bus operation costs beside calling it on the GUI thread: the
// hand-over to the bus thread and back, to set against a bus round trip (tens of microseconds
// on a loopback socket, milliseconds on a real bus).
#include "platform/gui/Application.h"
#include "platform/gui/BusWait.h"
#include "support/HeadlessBackend.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ExchangeOnTheGuiThread(benchmark::State& state) {
    int calls = 0;
    const std::function<void()> work = [&calls] { benchmark::DoNotOptimize(++calls); };
    for (auto _ : state) {
        work();
    }
}
BENCHMARK(BM_ExchangeOnTheGuiThread);

void BM_ExchangeAsABusOperation(benchmark::State& state) {
    headless::HeadlessBackend backend;
    gui::Application app(backend);
    int calls = 0;
    const std::function<void()> work = [&calls] { benchmark::DoNotOptimize(++calls); };
    for (auto _ : state) {
        app.RunBusOperation({}, work);
    }
}
BENCHMARK(BM_ExchangeAsABusOperation);

} // namespace

BENCHMARK_MAIN();
