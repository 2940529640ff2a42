/*
 * Builds the nine-item "Grafica" menu and carries out a skin choice. crea_menu_grafica fills the
 * caller's voci at indices 1 to 9, leaving index 0 empty, and binds each item to scelta with its
 * own number. scegli_grafica loads the chosen pair into the frame's two skins, refreshes the
 * operating menu, saves the number and moves the tick.
 */
#include "menu_grafica.h"

#include <QDir>
#include <utility>

#include "disegno.h"
#include "form_menu.h"
#include "mdiform1.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

QMenu *crea_menu_grafica(QWidget *padre, const QString &nome, const QString &prefisso_voci,
                         std::array<QAction *, 10> &voci, const std::function<void(int)> &scelta) {
    auto *menu = new QMenu(QStringLiteral("Grafica"), padre);
    menu->setObjectName(nome);
    for (int k = 1; k <= 9; ++k) {
        auto *a = menu->addAction(QStringLiteral("Grafica %1").arg(k), padre, [scelta, k] { scelta(k); });
        a->setObjectName(prefisso_voci + QString::number(k));
        a->setCheckable(true);
        voci[std::size_t(k)] = a;
    }
    return menu;
}

void scegli_grafica(int voce, std::array<QAction *, 10> &voci, QWidget *padre, ErroreCarico *raccolta) {
    if (voce < 1 || voce > 9) return;
    auto *cornice = MDIForm1::istanza();
    Blocco blocco(cornice);
    const QString titolo = kNomeProgramma;
    if (cornice) {
        // Both files are tried: one missing leaves the other's look in place.
        bool caricata = true;
        // Skin1 takes file_skin1(voce) and Skin2 takes file_skin2(voce); each failed load clears
        // caricata and, with a collector, records one file-not-found entry.
        for (const auto &[skin, file] : {std::pair{&cornice->Skin1, file_skin1(voce)},
                                         std::pair{&cornice->Skin2, file_skin2(voce)}}) {
            if (skin->carica(file)) continue;
            caricata = false;
            if (raccolta)
                raccolta->imposta(kErrFileNonTrovato,
                                  QStringLiteral("File not found: ") + QDir::toNativeSeparators(file));
        }
        // Without a collector the user is told once for the pair, not once per missing file.
        if (!caricata && !raccolta)
            messaggi().avviso(padre, QStringLiteral("Impossibile caricare la grafica %1.").arg(voce), titolo);
    }
    form_menu::applica_skin();
    ErroreCarico scrittura;
    // The save has its own ErroreCarico; with a collector, a save failure replaces whatever
    // raccolta held.
    if (!scrivi_numero_skin(voce, scrittura)) {
        if (raccolta)
            *raccolta = scrittura;
        else
            messaggi().avviso(
                padre, QStringLiteral("Impossibile salvare la scelta della grafica: %1").arg(scrittura.descrizione),
                titolo);
    }
    // The ticks move even when loading failed; empty slots are skipped.
    for (int k = 1; k <= 9; ++k)
        if (voci[std::size_t(k)]) voci[std::size_t(k)]->setChecked(k == voce);
    lascia_eventi();
}

}  // namespace dq
