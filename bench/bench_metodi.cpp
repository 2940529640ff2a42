// The four back-tests of method analysis over a permanence of 20000 spins (the
// most a permanence holds), each alone and all four in a row, from the spins in
// memory and from the permanence file as the window runs them. The spins repeat
// the real spins of the shared data folder, or come from a fixed-seed generator
// when it is absent. The work is one pass over the spins per method.
//
//     bench_metodi --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include "analisi_metodo.h"
#include "permanenza.h"
#include "permanenza_bench.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace dq;

namespace {

using bench::kSpin;

struct Ambiente {
    QTemporaryDir dir;
    std::vector<int> boule;
    QString permanenza;

    Ambiente() {
        const Permanenza p = bench::permanenza_prova(kSpin);
        for (const auto &r : p.righe) boule.push_back(r.numero);
        permanenza = dir.filePath("Prova.prm");
        bench::scrivi_o_fermati(permanenza, p);
    }
};

Ambiente &ambiente() {
    static Ambiente a;
    return a;
}

constexpr MetodoAnalisi kMetodi[] = {MetodoAnalisi::RossoNero, MetodoAnalisi::ManquePasse,
                                     MetodoAnalisi::PariDispari, MetodoAnalisi::Sestine};

// One back-test from the spins in memory: the engine with its rows, the wins
// list and the totals. The rows' texts are made when shown (BM_TestiRighe).
void BM_Metodo(benchmark::State &state) {
    const auto &a = ambiente();
    const MetodoAnalisi metodo = kMetodi[state.range(0)];
    const ImpostazioniAnalisi imp;
    int serie = 0;
    for (auto _ : state) {
        RisultatiMetodo r = analizza_metodo(a.boule, metodo, imp);
        serie = r.serie;
        benchmark::DoNotOptimize(r);
    }
    state.counters["serie"] = serie;
    state.SetLabel(titolo_metodo(metodo).toStdString());
}
BENCHMARK(BM_Metodo)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every row's texts, as the printout asks for them.
void BM_TestiRighe(benchmark::State &state) {
    const RisultatiMetodo r = analizza_metodo(ambiente().boule, kMetodi[state.range(0)], ImpostazioniAnalisi());
    for (auto _ : state)
        for (const RigaTabulato &riga : r.righe) benchmark::DoNotOptimize(riga.modalita.size());
    state.SetItemsProcessed(state.iterations() * qint64(r.righe.size()));
}
BENCHMARK(BM_TestiRighe)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// The four back-tests one after the other.
void BM_QuattroMetodi(benchmark::State &state) {
    const auto &a = ambiente();
    const ImpostazioniAnalisi imp;
    for (auto _ : state)
        for (MetodoAnalisi m : kMetodi) {
            RisultatiMetodo r = analizza_metodo(a.boule, m, imp);
            benchmark::DoNotOptimize(r);
        }
}
BENCHMARK(BM_QuattroMetodi)->Unit(benchmark::kMillisecond);

// What a method button costs: the permanence file read and checked, then the back-test.
void BM_PermanenzaDaFile(benchmark::State &state) {
    const auto &a = ambiente();
    const MetodoAnalisi metodo = kMetodi[state.range(0)];
    const ImpostazioniAnalisi imp;
    for (auto _ : state) {
        auto r = analizza_permanenza(a.permanenza, metodo, imp);
        if (!r) state.SkipWithError("the permanence cannot be read");
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(titolo_metodo(metodo).toStdString());
}
BENCHMARK(BM_PermanenzaDaFile)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
