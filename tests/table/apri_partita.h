// Opens a new random game from the operating menu and the chooser, as the
// player does (the frame already loaded and shown).
#pragma once

#include <QtTest>

#include "finestre.h"
#include "form_gioco.h"
#include "form_menu.h"
#include "form_tavolo.h"
#include "timer_finto.h"

namespace dq::prova {

inline Form_tavolo *apri_nuova_partita(const QString &nome) {
    Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
    auto *g = Finestre::istanza().se_aperta<Form_gioco>();
    if (!g) return nullptr;
    QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
    QTest::keyClicks(g->Text1, nome);
    QTest::keyClick(g->Text1, Qt::Key_Return);
    lascia();
    return Finestre::istanza().se_aperta<Form_tavolo>();
}

}  // namespace dq::prova
