// The stake progressions of the play methods and their two files in the archive
// folder: "prg.dat" (six stakes of the even-chance methods) and "prg2.dat"
// (fifteen stakes of the sixain method), each one line of bare integers
// separated by commas, CR LF at the end. A 0 at step k ends the progression.
// Arrays hold step k at index k - 1.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

namespace dq {

inline constexpr int kPassiProgressione = 6;
inline constexpr int kPassiSestine = 15;
inline constexpr int kPassiTabella = 10;
inline constexpr int kPuntataMassima = 32767;  // largest stake a file may hold

using Progressione = std::array<int, kPassiProgressione>;
using ProgressioneSestine = std::array<int, kPassiSestine>;
using TabellaPuntate = std::array<int, kPassiTabella>;

inline constexpr char kFileProgressione[] = "prg.dat";
inline constexpr char kFileProgressioneSestine[] = "prg2.dat";

// "prg.dat" created by the progression editor when missing.
inline constexpr Progressione kProgressioneEditor = {1, 3, 7, 16, 35, 70};
// "prg.dat" created by the playing windows when missing, and the editor's "Default".
inline constexpr Progressione kProgressioneFinestre = {1, 2, 4, 8, 16, 32};
// "prg2.dat", the same for everybody.
inline constexpr ProgressioneSestine kProgressioneSestine = {12, 12, 18, 24,  30,  36,  42, 48,
                                                             60, 72, 84, 102, 120, 150, 180};

// cartella + file name (the folder ends with '/').
QString percorso_progressione(const QString &cartella);
QString percorso_progressione_sestine(const QString &cartella);

// The one line of a progression file, byte-exact: "1,2,4,8,16,32\r\n".
QByteArray testo_progressione(std::span<const int> passi);

// Writes a progression file whole through a scratch file. Refuses (false, and an
// Italian message) a stake outside 0..32767; a failed write leaves the old file.
bool scrivi_progressione(const QString &percorso, std::span<const int> passi,
                         QString *errore = nullptr);

// What a load gives: the stakes to play with, whether the file was missing and
// has been created, and an Italian message when something went wrong. A missing
// file is created with the default; a file that cannot be opened is left as it
// is and the default is used in its place; a damaged file is played as far as it
// can be read, the later coups 0, and left as it is. `errore` says so.
template <std::size_t N>
struct LetturaProgressione {
    std::array<int, N> passi{};
    bool creato = false;
    QString errore;
};

LetturaProgressione<kPassiProgressione> leggi_progressione(const QString &cartella,
                                                           const Progressione &predefinita);
LetturaProgressione<kPassiSestine> leggi_progressione_sestine(const QString &cartella);

// Both progressions of a playing window, and the gains derived from the first.
struct Progressioni {
    Progressione progressione{};
    ProgressioneSestine progressione_sestine{};
    Progressione incremento{};
    QStringList errori;  // one message per file that went wrong
};

// The loader every playing window shares: reads "prg.dat" and "prg2.dat" of
// `cartella`, creating a missing "prg.dat" with `predefinita` (the windows pass
// kProgressioneFinestre, the editor kProgressioneEditor) and a missing
// "prg2.dat" with kProgressioneSestine; then computes `incremento`.
Progressioni controllo_progressione(const QString &cartella,
                                    const Progressione &predefinita = kProgressioneFinestre);

// The editor's confirm: the boxes' texts in coup order give the steps. The
// numeric value of a box is taken (leading digits, as typed) and rounded to the
// nearest whole number (a half to the even one). A box that is empty, not a
// number, or below 1 once rounded ends the progression: that step and every
// later one become 0 and the later boxes are not read. A value above 32767 is
// refused: `passi` stays empty and `errore` names the coup.
struct EsitoConferma {
    std::vector<int> passi;
    QString errore;
    bool ok() const { return errore.isEmpty(); }
};
EsitoConferma conferma_progressione(const QStringList &testi);

// Ten stakes of the even-chance methods: steps 1..6 of the progression, then the
// sixth stake times 2, 4, 8 and 16.
TabellaPuntate tabella_puntate(const Progressione &progressione);

// Net gain of a series won at step k: the k-th stake less the sum of the earlier ones.
Progressione calcolo_incremento(const Progressione &progressione);

}  // namespace dq
