// The seven families of multiple chances (table sixains, corners, streets,
// splits, single numbers, finals, wheel sectors): their members, labels, the
// look of their grid, their delay bands, and the exchange sort that orders them.
#pragma once

#include "analisi_ritardi.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dq {

enum class Famiglia { Sestine, Carre, Terzine, Cavalli, Numeri, Finali, Serie };
inline constexpr int kFamiglie = 7;
inline constexpr int kMembriTotali = 161;
// The families in tab order (tab i + 1 is kOrdineFamiglie[i]).
inline constexpr std::array<Famiglia, kFamiglie> kOrdineFamiglie = {
    Famiglia::Sestine, Famiglia::Carre,  Famiglia::Terzine, Famiglia::Cavalli,
    Famiglia::Numeri,  Famiglia::Finali, Famiglia::Serie};

// Delay band of a family, bounds included.
struct Fascia {
    int da = 0, a = 0;
    bool operator==(const Fascia &) const = default;
};

struct DatiFamiglia {
    int membri;                   // 11, 23, 14, 60, 37, 10, 6
    std::string_view scheda;      // tab caption: "Sestine" .. "Numeri Pieni" ..
    std::string_view chiave;      // tab key: "s", "c", "t", "cv", "n", "f", "e"
    std::string_view didascalia;  // caption of the first sort button: "Sestine" .. "Numeri" ..
    std::string_view intestazione;  // heading of column 0: "Sestina", "Carrè", ...
    int larghezza_griglia;        // twips: 6400, or 6670 with room for the scroll bar
    int spostamento_pulsanti;     // twips: 0 or -125
    std::uint32_t sfumatura_base;  // label shade of row p: base - passo * p
    int sfumatura_passo;
    Fascia fascia_vista;          // delay band of the family view
    Fascia fascia_ordinamento;    // delay band after a sort
};

const DatiFamiglia &dati_famiglia(Famiglia f);
int indice_famiglia(Famiglia f);  // 0..6 in tab order
QString testo(std::string_view s);

// Members are numbered by natural position 0..membri-1 (the single numbers:
// position = the number).
// Label of a member: "1/6", "0/3", "0,1,2", "0/1", "17", "7,17,27", "2,4,15,19,21,32".
QString etichetta_membro(Famiglia f, int posizione);
// The numbers of a member, ascending.
std::vector<int> numeri_membro(Famiglia f, int posizione);
bool membro_colpito(Famiglia f, int posizione, int numero);

// Label shade of grid row p (1..membri), BGR.
std::uint32_t sfumatura_riga(Famiglia f, int riga);
// Back colour of a delay: white below the band, light red inside it, green above.
std::uint32_t colore_fascia(Fascia fascia, int ritardo);

// The exchange sort, largest key first: for i from the first to the last but one,
// for every j after i, entries i and j change places when key(i) < key(j).
// Equal keys never change places directly, but an exchange can carry one past
// its equal, so the result is not that of a stable sort. Returns the original
// positions in their sorted order.
std::vector<int> ordina_scambi(std::vector<int> chiavi);

// The four sort buttons: 0 natural order, 1 current delay, 2 hits, 3 historical delay.
enum class Ordinamento { Naturale = 0, Ritardo = 1, Frequenza = 2, Storico = 3 };
// The members' positions in the order the button gives. The natural order sorts
// the key membri - p (each different), so it gives the members back in order.
std::vector<int> ordina_famiglia(const std::vector<StatisticaRitardi> &membri, Ordinamento o);

}  // namespace dq
