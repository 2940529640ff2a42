// The four back-tests of method analysis over a permanence of 20000 spins (the
// most a permanence holds), each alone and all four in a row, from the spins in
// memory and from the permanence file as the window runs them. The spins repeat
// the real spins of the shared data folder, or come from a fixed-seed generator
// when it is absent. The work is one pass over the spins per method.
//
//     bench_metodi --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include "analisi_metodo.h"
#include "permanenza.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

using namespace dq;

namespace {

constexpr int kSpin = kMassimoBoule;

std::vector<int> spin_reali() {
    std::vector<int> v;
    const QDir dir(QStringLiteral(DQ_REAL_SPINS));
    for (const QString &nome : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        while (!f.atEnd()) {
            bool ok = false;
            const int n = f.readLine().trimmed().toInt(&ok);
            if (ok && n >= 0 && n <= 36) v.push_back(n);
        }
    }
    return v;
}

struct Ambiente {
    QTemporaryDir dir;
    std::vector<int> boule;
    QString permanenza;

    Ambiente() {
        std::vector<int> sorgente = spin_reali();
        if (sorgente.empty()) {
            std::mt19937 gen(2015);
            std::uniform_int_distribution<int> d(0, 36);
            for (int i = 0; i < 5000; ++i) sorgente.push_back(d(gen));
        }
        Permanenza p;
        p.intestazione = {"Prova", "Casino", "1", "01/05/15"};
        for (int i = 0; i < kSpin; ++i) {
            boule.push_back(sorgente[std::size_t(i) % sorgente.size()]);
            p.righe.push_back({i + 1, boule.back()});
        }
        permanenza = dir.filePath("Prova.prm");
        QString errore;
        if (!scrivi_permanenza(permanenza, p, &errore)) {
            fprintf(stderr, "cannot write the permanence: %s\n", qPrintable(errore));
            std::abort();
        }
    }
};

Ambiente &ambiente() {
    static Ambiente a;
    return a;
}

constexpr MetodoAnalisi kMetodi[] = {MetodoAnalisi::RossoNero, MetodoAnalisi::ManquePasse,
                                     MetodoAnalisi::PariDispari, MetodoAnalisi::Sestine};

// One back-test from the spins in memory: the engine with its rows, the row
// texts, the wins list and the totals.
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
