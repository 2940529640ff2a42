// Method analysis: one of the four play methods back-tested over a whole
// permanence. The live engines run the permanence (`metodo_chances` with its
// rows, `metodo_sestine` with the back-test options), and this turns what they
// return into what the window shows and prints: one row of four texts per spin,
// the wins by coup and the four totals. Nothing here touches a window.
#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "metodo_chances.h"
#include "metodo_sestine.h"
#include "progressioni.h"

namespace dq {

// The four methods, in the order of their buttons.
enum class MetodoAnalisi { RossoNero, ManquePasse, PariDispari, Sestine };

// "Metodo: Rosso/Nero", "Metodo: Manque/Passe", "Metodo: Pari/Dispari", "Metodo: Sestine".
QString titolo_metodo(MetodoAnalisi metodo);
// The title before the first back-test.
inline constexpr char kTitoloIniziale[] = "Metodo di Gioco";

// Widths of the four columns of a row; a longer text keeps its first characters.
inline constexpr int kLarghezzaBoules = 10;
inline constexpr int kLarghezzaProgr = 10;
inline constexpr int kLarghezzaModalita = 20;
inline constexpr int kLarghezzaSequenza = 20;

// One spin of the tabulation: the spin as the method saw it ("12 R.", "0",
// "12"), the stake lost or the result of a series that ended on it, the series
// and coup, and what was bet. The last three are empty on a spin with no bet.
struct RigaTabulato {
    QString boules, progr, modalita, sequenza;
    bool operator==(const RigaTabulato &) const = default;
};

// The texts of a bet row: "-" and the stake of a lost coup with
// "Gioco<N> - <k>° colpo"; "+" and the series result with "Gioco<N> sfaldato";
// the bare result with "Gioco<N> concluso"; and what was bet. Each is cut to
// its column ("Gioco1000 - 15° colpo" keeps its first 20 characters).
RigaTabulato riga_colpo(const QString &boules, EsitoColpo esito, int serie, int colpo, long long importo,
                        const QString &sequenza);

// The per-spin rows of a back-test: the spins and what the engine returned for
// each, as numbers. Row i's texts are made when asked for, the same each time.
class TabulatoRighe {
public:
    TabulatoRighe() = default;
    TabulatoRighe(std::vector<int> boules, Chance chance, std::vector<RigaChances> righe);
    TabulatoRighe(std::vector<int> boules, std::vector<RigaSestine> righe);

    std::size_t size() const { return boules_.size(); }
    bool empty() const { return boules_.empty(); }
    // The texts of spin i + 1.
    RigaTabulato operator[](std::size_t i) const;
    RigaTabulato back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = RigaTabulato;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = RigaTabulato;
        const_iterator(const TabulatoRighe *t, std::size_t i) : t_(t), i_(i) {}
        RigaTabulato operator*() const { return (*t_)[i_]; }
        const_iterator &operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return i_ == o.i_; }

    private:
        const TabulatoRighe *t_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::vector<int> boules_;
    bool sestine_ = false;
    Chance chance_ = Chance::RossoNero;
    std::vector<RigaChances> chances_;  // one per spin, for the repeated-figure methods
    std::vector<RigaSestine> settori_;  // one per spin, for the sector method
};

// One row of the wins list.
struct EsitoVincente {
    QString chiave;            // the coup slot, "000003" (hidden sort key)
    QString chiave_frequenza;  // the count, "000012" (hidden)
    QString colpo;             // "3° Colpo", or "Negativi" for the lost series
    QString frequenza;         // the count
    QString percentuale;       // count × 100 / all series, "###,##0.00"
    bool operator==(const EsitoVincente &) const = default;
};

// Everything a back-test leaves behind; the next one replaces it whole.
struct RisultatiMetodo {
    MetodoAnalisi metodo = MetodoAnalisi::RossoNero;
    QString titolo;
    TabulatoRighe righe;              // spin i at index i - 1
    int serie = 0;                    // series booked, won or lost
    long long utile = 0;              // net result over the permanence
    // The repeated-figure methods give the lowest capital reached at the end of
    // a series (0 or less); the sector method the largest sum of stakes of one
    // series (0 or more). Each is shown as its method gives it.
    long long esposizione = 0;
    std::vector<EsitoVincente> esiti;

    int boules_totali() const { return int(righe.size()); }
    // Texts of the four totals: "Boules Totali", "Serie Giocabili",
    // "Utile nella Permanenza", "Max Esposizione Capitale".
    QString testo_boules_totali() const { return QString::number(righe.size()); }
    QString testo_serie() const { return QString::number(serie); }
    QString testo_utile() const { return QString::number(utile); }
    QString testo_esposizione() const { return QString::number(esposizione); }
};

// The stakes and the setting a back-test reads, as the window holds them.
struct ImpostazioniAnalisi {
    Progressione progressione = kProgressioneFinestre;
    ProgressioneSestine progressione_sestine = kProgressioneSestine;
    int prob_sestine = 5;
};

// Runs the method over the spins (0..36 in order). The percentages are written
// with the locale's separators.
RisultatiMetodo analizza_metodo(std::span<const int> boules, MetodoAnalisi metodo,
                                const ImpostazioniAnalisi &impostazioni,
                                const QLocale &locale = QLocale());

// Reads the whole permanence file and checks it before anything is run: a
// missing, unreadable or damaged file gives nothing and an Italian message in
// `errore`, so that the caller keeps what it had on show.
std::optional<RisultatiMetodo> analizza_permanenza(const QString &percorso, MetodoAnalisi metodo,
                                                   const ImpostazioniAnalisi &impostazioni,
                                                   QString *errore = nullptr,
                                                   const QLocale &locale = QLocale());

// Paging of the tabulation, 22 rows to a page: the first row of a page runs
// from 1 to n - 21, and from 1 to 1 when everything fits on one page.
inline constexpr int kRighePagina = 22;
struct IntervalloPagine {
    int minimo = 1;
    int massimo = 1;
    bool operator==(const IntervalloPagine &) const = default;
};
IntervalloPagine intervallo_pagine(int boules_totali);

// Text colour of the spin column (design BGR): green 0xC000 for 0, red 0xFF
// for a red number, black otherwise, whether the text is "12 R." or "12".
std::uint32_t colore_boules(const QString &testo);

}  // namespace dq
