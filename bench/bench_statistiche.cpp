// Statistical research over a permanence of 20000 spins: the file read, then
// the pass that gives the 24 chances and the 161 members of the seven
// families, against the reader alone. The target: the whole within twice the
// reader's time (the pass touches only the rows and members a spin hits).
//
//     bench_statistiche --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include "analisi_stat.h"
#include "famiglie.h"
#include "permanenza.h"
#include "permanenza_bench.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace dq;

namespace {

using bench::kSpin;

struct Ambiente {
    QTemporaryDir dir;
    QString permanenza;
    Ambiente() {
        permanenza = dir.filePath("Prova.prm");
        bench::scrivi_o_fermati(permanenza, bench::permanenza_prova(kSpin));
    }
};

Ambiente &ambiente() {
    static Ambiente a;
    return a;
}

void BM_lettura_permanenza(benchmark::State &state) {
    for (auto _ : state) {
        auto p = leggi_permanenza(ambiente().permanenza);
        if (!p || p->righe.size() != std::size_t(kSpin)) std::abort();
        benchmark::DoNotOptimize(p->righe.data());
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_lettura_permanenza)->Unit(benchmark::kMillisecond);

// Reference for the reader: the same file read whole and parsed by a bare loop.
void BM_lettura_nuda(benchmark::State &state) {
    const QByteArray prm = QFile::encodeName(ambiente().permanenza);
    for (auto _ : state) {
        std::vector<char> dati;
        std::vector<RigaBoule> righe;
        if (bench::lettura_nuda(prm.constData(), dati, righe) != std::size_t(kSpin)) std::abort();
        benchmark::DoNotOptimize(righe.data());
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_lettura_nuda)->Unit(benchmark::kMillisecond);

// What opening the statistics costs: read, then the one pass.
void BM_lettura_e_statistiche(benchmark::State &state) {
    for (auto _ : state) {
        auto s = analizza_permanenza(ambiente().permanenza, LimiteSpin());
        if (!s || s->spin != kSpin) std::abort();
        benchmark::DoNotOptimize(s->chances.data());
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_lettura_e_statistiche)->Unit(benchmark::kMillisecond);

// The pass alone, on spins already in memory.
void BM_solo_statistiche(benchmark::State &state) {
    const auto p = leggi_permanenza(ambiente().permanenza);
    if (!p) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(calcola_statistiche(p->righe).spin);
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_solo_statistiche)->Unit(benchmark::kMicrosecond);

// The largest sort: the 60 splits by current delay.
void BM_ordina_cavalli(benchmark::State &state) {
    const auto p = leggi_permanenza(ambiente().permanenza);
    if (!p) std::abort();
    const auto s = calcola_statistiche(p->righe);
    for (auto _ : state)
        benchmark::DoNotOptimize(ordina_famiglia(s.famiglia(Famiglia::Cavalli), Ordinamento::Ritardo).data());
}
BENCHMARK(BM_ordina_cavalli)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
