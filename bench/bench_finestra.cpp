// One spin typed into background play, the whole program at work: the entry
// box, the permanence and row archive appended, the page, the summary, the four
// play methods and the window drawn again, measured in CPU time of the process.
// Its reference is BM_boule_20000_con_metodi of bench_analisi (the same work
// without the window). The permanence opened holds 19000 spins; every run adds
// its spins to it, so the runs are fixed in length and stay below the limit.
//
//     QT_QPA_PLATFORM=offscreen bench_finestra --benchmark_repetitions=5
#include "ambiente_finestre.h"
#include "form_gruppi.h"
#include "gioco_prova.h"
#include "permanenza_bench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace dq;

namespace {

constexpr int kAperte = 19000;

struct Gioco {
    prova::AmbienteFinestre amb;
    form_gruppi *g = nullptr;
    Gioco() {
        g = prova::apri_gioco(amb, bench::permanenza_prova(kAperte));
        if (!g) std::abort();
        // Whatever the opening left to draw is drawn before the clock starts.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

Gioco *g_gioco = nullptr;

void BM_spin_digitato_finestra(benchmark::State &state) {
    form_gruppi *g = g_gioco->g;
    int n = 0;
    for (auto _ : state) {
        prova::digita_boule(g, n++ % 37);
        // The redraw the spin asked for, as the event loop runs it.
        QCoreApplication::processEvents();
    }
    if (g->txtserie[0]->text().size() > 0) std::abort();  // the spin was taken
}
// 5 runs of 100 spins: 19500 at most, below the 20000-spin limit.
BENCHMARK(BM_spin_digitato_finestra)->Iterations(100)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto gioco = std::make_unique<Gioco>();
    g_gioco = gioco.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_gioco = nullptr;
    gioco.reset();
    return 0;
}
