// Opening the background-play window as the user does: the permanence written
// to the program folder's archive, then opened from the operating menu.
#pragma once

#include <QtTest>

#include "ambiente_finestre.h"
#include "finestre.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "mdiform1.h"
#include "permanenza.h"

namespace dq::prova {

// The window on `p` saved as "<file>.prm"; nullptr when the file cannot be
// written or the menu does not open it.
inline form_gruppi *apri_gioco(AmbienteFinestre &amb, const Permanenza &p,
                               const QString &file = QStringLiteral("prova")) {
    if (!scrivi_permanenza(amb.cartella.percorso("permanenze/" + file + ".prm"), p)) return nullptr;
    MDIForm1::carica()->show();
    if (!Finestre::istanza().get<form_menu>()->apri_perm(file)) return nullptr;
    return Finestre::istanza().se_aperta<form_gruppi>();
}

// A spin typed in the entry box and confirmed with Enter.
inline void digita_boule(form_gruppi *g, int numero) {
    QTest::keyClicks(g->txtserie[0], QString::number(numero));
    QTest::keyClick(g->txtserie[0], Qt::Key_Return);
}

}  // namespace dq::prova
