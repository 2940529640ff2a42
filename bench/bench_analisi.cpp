// A permanence of 20000 spins (the most a permanence holds) read from its file,
// passed through the 25 groups, turned into 20000 row-archive records and
// written: what opening a permanence costs. The spins repeat the real spins of
// the shared data folder, or come from a fixed-seed generator when it is absent.
// The working permanence of background play is measured as the window uses it:
// the whole opening up to the first page and the summary, and the spin that
// makes the 20000th.
//
//     bench_analisi --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include "analisi_ritardi.h"
#include "archivio_righe.h"
#include "calcolo_gioco.h"
#include "colore_ritardo.h"
#include "permanenza.h"
#include "permanenza_lavoro.h"
#include "permanenza_bench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

using namespace dq;

namespace {

using bench::kSpin;

struct Ambiente {
    QTemporaryDir dir;
    QString permanenza;
    QString archivio;
    QString quasi_piena;  // one spin short of the limit

    Ambiente() {
        Permanenza p = bench::permanenza_prova(kSpin);
        permanenza = dir.filePath("Prova.prm");
        archivio = dir.filePath("tmpprm.arc");
        bench::scrivi_o_fermati(permanenza, p);
        p.righe.pop_back();
        quasi_piena = dir.filePath("QuasiPiena.prm");
        bench::scrivi_o_fermati(quasi_piena, p);
    }
};

Ambiente &ambiente() {
    static Ambiente a;
    return a;
}

Permanenza leggi() {
    auto p = leggi_permanenza(ambiente().permanenza);
    if (!p || p->righe.size() != std::size_t(kSpin)) std::abort();
    return *p;
}

// The whole opening: parse, analyse, build the records, write the archive.
void BM_apertura_completa(benchmark::State &state) {
    ArchivioRighe arc(ambiente().archivio);
    AnalisiGruppi analisi;
    for (auto _ : state) {
        const Permanenza p = leggi();
        if (!arc.ricostruisci(analisi, p.righe)) std::abort();
        benchmark::DoNotOptimize(arc.righe().data());
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_apertura_completa)->Unit(benchmark::kMillisecond);

// Reference for the opening: the same reading, analysis, records and file, with
// the bare system calls and no checks, the file written in place and not synced.
void BM_apertura_riferimento(benchmark::State &state) {
    const QByteArray prm = QFile::encodeName(ambiente().permanenza);
    const QByteArray arc = QFile::encodeName(ambiente().archivio);
    std::vector<char> dati;
    std::vector<RigaBoule> boule;
    AnalisiGruppi analisi;
    for (auto _ : state) {
        if (bench::lettura_nuda(prm.constData(), dati, boule) != std::size_t(kSpin)) std::abort();
        analisi.azzera();
        std::vector<RigaArchivio> righe;
        righe.reserve(boule.size());
        for (std::size_t i = 0; i < boule.size(); ++i) righe.push_back(analisi.analizza2(boule[i].numero, int(i) + 1));
        QByteArray testo;
        testo.reserve(qsizetype(righe.size()) * 96);
        for (const RigaArchivio &r : righe) accoda_riga_archivio(testo, r);
        const int fd = ::open(arc.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, testo.constData(), size_t(testo.size())) != testo.size()) std::abort();
        ::close(fd);
        benchmark::DoNotOptimize(righe.data());
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_apertura_riferimento)->Unit(benchmark::kMillisecond);

void BM_lettura_permanenza(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(leggi());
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

void BM_analisi_25_gruppi(benchmark::State &state) {
    const Permanenza p = leggi();
    AnalisiGruppi analisi;
    for (auto _ : state) {
        analisi.azzera();
        int progressivo = 0;
        for (const RigaBoule &b : p.righe)
            benchmark::DoNotOptimize(analisi.analizza2(b.numero, ++progressivo));
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_analisi_25_gruppi)->Unit(benchmark::kMillisecond);

void BM_testo_archivio(benchmark::State &state) {
    const Permanenza p = leggi();
    AnalisiGruppi analisi;
    std::vector<RigaArchivio> righe;
    for (const RigaBoule &b : p.righe) righe.push_back(analisi.analizza2(b.numero, b.progressivo));
    for (auto _ : state) {
        QByteArray dati;
        dati.reserve(qsizetype(righe.size()) * 96);
        for (const RigaArchivio &r : righe) accoda_riga_archivio(dati, r);
        benchmark::DoNotOptimize(dati.data());
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_testo_archivio)->Unit(benchmark::kMillisecond);

// One spin entered on a permanence of 20000: analysis and one appended record.
void BM_spin_inserito(benchmark::State &state) {
    ArchivioRighe arc(ambiente().archivio);
    AnalisiGruppi analisi;
    const Permanenza p = leggi();
    if (!arc.ricostruisci(analisi, p.righe)) std::abort();
    int n = 0;
    for (auto _ : state) {
        if (!arc.aggiungi_boule(analisi, n++ % 37)) std::abort();
    }
}
BENCHMARK(BM_spin_inserito)->Unit(benchmark::kMicrosecond);

// Opening into background play: read, analyse, rebuild the row archive, then
// what the window shows first (page 1 and the summary's values and classes).
void BM_lavoro_apertura(benchmark::State &state) {
    for (auto _ : state) {
        PermanenzaLavoro lavoro(ambiente().archivio);
        if (!lavoro.apri(ambiente().permanenza)) std::abort();
        benchmark::DoNotOptimize(lavoro.pagina(1));
        const auto ritardi = lavoro.ritardi();
        benchmark::DoNotOptimize(classi_riepilogo(ritardi));
        int storici = 0;
        for (int t = 0; t < kTipologie; ++t) storici += lavoro.analisi().ritardo_storico(t);
        benchmark::DoNotOptimize(storici);
    }
    state.SetItemsProcessed(state.iterations() * kSpin);
}
BENCHMARK(BM_lavoro_apertura)->Unit(benchmark::kMillisecond);

// The 20000th spin typed: written to the permanence first, then analysed and
// appended to the row archive; the files are put back between iterations.
// With `con_metodi`, also everything background play does after it: the four
// play methods over the whole permanence with the panel's texts, and the
// summary's values and classes.
void boule_20000(benchmark::State &state, bool con_metodi) {
    const QString prm = ambiente().quasi_piena;
    const QString arc = ambiente().archivio;
    PermanenzaLavoro base(arc);
    if (!base.apri(prm) || base.conteggio() != kSpin - 1) std::abort();
    const qint64 dim_prm = QFileInfo(prm).size(), dim_arc = QFileInfo(arc).size();
    const ImpostazioniMetodi impostazioni;
    for (auto _ : state) {
        state.PauseTiming();
        PermanenzaLavoro lavoro = base;
        if (!QFile::resize(prm, dim_prm) || !QFile::resize(arc, dim_arc)) std::abort();
        state.ResumeTiming();
        if (lavoro.aggiungi_boule(17) != PermanenzaLavoro::Esito::Registrata) std::abort();
        benchmark::DoNotOptimize(lavoro.pagina(PermanenzaLavoro::primo_ultima_pagina(lavoro.conteggio())));
        if (!con_metodi) continue;
        benchmark::DoNotOptimize(testi_gioco(lavoro.numeri(), impostazioni));
        benchmark::DoNotOptimize(classi_riepilogo(lavoro.ritardi()));
    }
    // The next run starts from 19999 spins again.
    if (!QFile::resize(prm, dim_prm)) std::abort();
}
BENCHMARK_CAPTURE(boule_20000, BM_lavoro_boule_20000, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boule_20000, BM_boule_20000_con_metodi, true)->Unit(benchmark::kMicrosecond);

// The 20000th spin appended after the spins a window shows, side by side: the
// end of the file checked against the size and last record last seen, and the
// whole file checked against every spin shown (what the table and background
// play do before each spin).
void accoda_20000(benchmark::State &state, bool tutto) {
    const QString prm = ambiente().quasi_piena;
    const auto p = leggi_permanenza(prm);
    if (!p || int(p->righe.size()) != kSpin - 1) std::abort();
    const qint64 dim = QFileInfo(prm).size();
    const CodaPermanenza coda{dim, p->righe.back()};
    for (auto _ : state) {
        const EsitoAccoda e = tutto ? accoda_dopo_mostrate(prm, p->righe, 17)
                                    : accoda_boule(prm, kSpin, 17, &coda);
        if (e != EsitoAccoda::Scritta) std::abort();
        state.PauseTiming();
        if (!QFile::resize(prm, dim)) std::abort();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(accoda_20000, BM_accoda_coda_20000, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(accoda_20000, BM_accoda_dopo_mostrate_20000, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
