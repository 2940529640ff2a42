// The bet record `scheda_puntata` of one area: how many chips of 5, 25, 100 and
// 500 lie on it, the amount they make, and whether the bet won the spin being
// settled. Its text form is 31 digits: four six-digit counts, the six-digit
// amount and the status "0" or "1" ("0000000000010000000000000000250" for one
// 25 chip). The amount is always the one the counts make.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace dq {

inline constexpr int kFiches = 4;
// Chip values in the order of the record's fields (and of the detail's counts
// `lblpunt(0)` to `lblpunt(3)`).
inline constexpr std::array<int, kFiches> kValoriFiche = {5, 25, 100, 500};
inline constexpr int kLunghezzaScheda = 31;

// 0..3 for 5, 25, 100, 500; -1 for any other value.
int posto_fiche(int valore);

struct SchedaPuntata {
    std::array<int, kFiches> conteggi{};  // chips of 5, 25, 100, 500
    bool vinta = false;                   // the status "1"

    // 5 x count of 5 + 25 x count of 25 + ...
    long long totale() const;
    // Any chip on the area (the record read as one number is not zero).
    bool giocata() const { return totale() != 0 || vinta; }
    // One more chip of `valore` (5, 25, 100 or 500; any other value adds nothing).
    void aggiungi(int valore);

    // The 31-digit text.
    QString testo() const;
    // Reads a 31-digit text; the amount is recomputed from the counts. Nothing
    // for any other text.
    static std::optional<SchedaPuntata> da_testo(const QString &testo);

    bool operator==(const SchedaPuntata &) const = default;
};

// The chip detail beside an area: "x 3" per chip value (5, 25, 100, 500) and
// "Totale: 125".
struct TestiDettaglio {
    std::array<QString, kFiches> conteggi;
    QString totale;
};
TestiDettaglio testi_dettaglio(const SchedaPuntata &scheda);

}  // namespace dq
