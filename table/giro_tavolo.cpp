#include "giro_tavolo.h"

#include <QApplication>
#include <QTimer>

#include <utility>

#include "form_tavolo.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

GiroTavolo::GiroTavolo(Form_tavolo &tavolo, int lato, const QColor &sfondo)
    : QObject(&tavolo),
      t_(tavolo),
      giro_(timer_ruota_, {[this](int f) { t_.AniGif1->setPixmap(QPixmap::fromImage(fotogrammi_[f])); },
                           [this](const QString &immagine) { mostra_pulsante(immagine); },
                           [this](int) { completa(); }}),
      fotogrammi_(lato, sfondo) {
    timer_ruota_.uso = &timer_qt_;
    timer_qt_.al_scatto([this] { scatto(); });
}

void GiroTavolo::usa_temporizzatore(Temporizzatore *timer) {
    if (giro_.in_corso()) return;
    timer_ruota_.uso = timer ? timer : &timer_qt_;
}

void GiroTavolo::mostra_pulsante(const QString &immagine) {
    immagine_pulsante_ = immagine;
    // The pictures laid beside the program, or the same painting when they are missing.
    QImage img(cartella_programma() + QStringLiteral("bnr/") + immagine);
    if (img.isNull()) {
        const int stato = immagine == kPulsantePremuto ? 2 : (immagine == kPulsanteGiro ? 3 : 1);
        img = pulsante_spin(stato);
    }
    t_.Picture2->setPixmap(QPixmap::fromImage(
        img.scaled(t_.Picture2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void GiroTavolo::clic() {
    PartitaTavolo &partita = t_.partita();
    if (giro_.in_corso() || partita.spin_in_corso() || in_regolamento_) return;
    const auto estrazione = partita.inizia_spin([] { return casuale().intero(0, kNumeri - 1); });
    for (const PassoClic &p : passi_avvio(estrazione, t_.Check2->isChecked())) {
        switch (p.passo) {
        case PassoAvvio::NascondiMarcatore:
            t_.imagedado->hide();
            t_.dettaglio_fiche_->nascondi();
            break;
        case PassoAvvio::Avviso:
            messaggi().avviso(&t_, p.testo, kTitoloTavolo);
            break;
        case PassoAvvio::PulsanteRiposo:
            mostra_pulsante(kPulsanteRiposo);
            break;
        case PassoAvvio::Etichette:
            t_.lblcred[2]->setText(partita.testo_vincita_lorda());
            break;
        case PassoAvvio::Disabilita:
            fuoco_prima_spin_ = t_.isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
            t_.setEnabled(false);
            break;
        case PassoAvvio::FermaLampeggio:
            t_.metodi_->inizio_spin();
            break;
        case PassoAvvio::SuonoPallina:
            suoni().suona_in_ciclo(percorso_sfx() + p.testo);
            break;
        case PassoAvvio::AvviaRuota:
            giro_.avvia(estrazione.posizione);
            break;
        }
    }
}

// The ball has stopped: the steps of the completion, in their order.
void GiroTavolo::completa() {
    if (in_chiusura_) {
        chiudi_spin();
        return;
    }
    PartitaTavolo &partita = t_.partita();
    if (!partita.spin_in_corso() || partita.boule().empty() || in_regolamento_) return;
    const int n = partita.boule().back();
    // The sounds at the end wait in a loop of their own with the window enabled:
    // a close asked meanwhile is done once this has returned (the wheel's tick
    // that called it is still on the stack).
    in_regolamento_ = true;
    QPointer<QWidget> cornice = MDIForm1::istanza();
    if (cornice) cornice->installEventFilter(this);
    for (const Passo &p : passi_completamento(n, t_.Check2->isChecked())) {
        switch (p.passo) {
        case PassoCompletamento::Marcatore:
            t_.dado(n);
            break;
        case PassoCompletamento::FermaPallina:
            suoni().ferma_ciclo();
            break;
        case PassoCompletamento::Griglia:
            t_.mostra_estratto(n);
            break;
        case PassoCompletamento::Regolamento: {
            const auto c = partita.completa_spin(t_.Check1->isChecked());
            t_.mostra_aree();
            t_.mostra_cassa();
            // The game goes on; the next save tries again.
            if (!c.salvata) messaggi().avviso(&t_, c.errore, kTitoloTavolo);
            break;
        }
        case PassoCompletamento::Metodi:
            t_.metodi_previsionali();
            break;
        case PassoCompletamento::Riposo:
            mostra_pulsante(kPulsanteRiposo);
            break;
        case PassoCompletamento::Abilita:
            t_.setEnabled(true);
            if (fuoco_prima_spin_ && fuoco_prima_spin_->isVisible() && fuoco_prima_spin_->isEnabled())
                fuoco_prima_spin_->setFocus(Qt::OtherFocusReason);
            break;
        case PassoCompletamento::SuonoNumero:
        case PassoCompletamento::SuonoColore:
            suoni().suona(percorso_sfx() + p.suono, true);
            break;
        }
    }
    in_regolamento_ = false;
    if (cornice) cornice->removeEventFilter(this);
    if (std::exchange(cornice_da_chiudere_, false) && cornice)
        QTimer::singleShot(0, cornice, [cornice] { cornice->close(); });
    else if (chiusura_rinviata_)
        QTimer::singleShot(0, this, &GiroTavolo::esegui_chiusura_rinviata);
}

bool GiroTavolo::rinvia(Chiusura chiusura, bool prevale) {
    if (!in_regolamento_) return false;
    if (prevale || !chiusura_rinviata_) chiusura_rinviata_ = chiusura;
    return true;
}

void GiroTavolo::esegui_chiusura_rinviata() {
    const auto c = std::exchange(chiusura_rinviata_, std::nullopt);
    if (c == Chiusura::Comando)
        t_.Command3_Click();
    else if (c == Chiusura::Finestra)
        t_.chiudi();
}

void GiroTavolo::chiudi_spin() {
    if (giro_.in_corso() && !in_chiusura_) {
        in_chiusura_ = true;
        giro_.completa_subito();  // calls back here through completa
        in_chiusura_ = false;
    }
    PartitaTavolo &partita = t_.partita();
    if (!partita.spin_in_corso()) return;
    suoni().ferma_ciclo();
    const auto c = partita.completa_spin(t_.Check1->isChecked());
    if (!c.salvata) messaggi().avviso(nullptr, c.errore, kTitoloTavolo);
}

bool GiroTavolo::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::Close && in_regolamento_ && o == MDIForm1::istanza()) {
        e->ignore();
        cornice_da_chiudere_ = true;
        return true;
    }
    return QObject::eventFilter(o, e);
}

}  // namespace dq
