#include "form_tavolo.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QCloseEvent>
#include <QShowEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "chiedi_giocatore.h"
#include "colori.h"
#include "costruzione.h"
#include "disegno.h"
#include "elenco_estratti.h"
#include "form_stat.h"
#include "guida.h"
#include "immagini_tavolo.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "pressione_mouse.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "servizi_cornice.h"
#include "stile_tavolo.h"

namespace dq {

using namespace piattaforma;

namespace {

// Client area of the window (twips) and its background.
constexpr int kLarghezza = 11790;
constexpr int kAltezza = 8760;
constexpr std::uint32_t kSfondo = 0x444822;

// The table picture.
constexpr int kPicture1Left = 75, kPicture1Top = 90, kPicture1W = 4965, kPicture1H = 7905;
// The wheel and the spin button.
constexpr int kAniGifLeft = 5160, kAniGifTop = 1095, kAniGifLato = 3240;
constexpr int kGrigliaH = 6615;
constexpr int kPicture2Left = 3975, kPicture2Top = 1740, kPicture2W = 930, kPicture2H = 600;

// Colours of the two table buttons: at rest and pressed.
constexpr std::uint32_t kBottoneRiposo = 0xFDAC40;
constexpr std::uint32_t kBottonePremuto = 0xFF0000;

}  // namespace

// --- Form_tavolo -----------------------------------------------------------------

Form_tavolo::Form_tavolo()
    : Finestra(kNome, Tipo::Posseduta),
      giro_(new GiroTavolo(
          *this, partita_, [this] { return GiroTavolo::Scelte{Check2->isChecked(), Check1->isChecked()}; },
          px(kAniGifLato), colore_vb(kSfondo))) {
    setAttribute(Qt::WA_StyledBackground);
    // The window's own colours, kept whatever skin the frame carries.
    setStyleSheet(QStringLiteral("#Form_tavolo { background-color: %1; }"
                                 "QLabel, QCheckBox { background: transparent; color: #ffffff; }"
                                 // The boxes' marks drawn by us: white on the dark cloth, ticked or not.
                                 "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #ffffff;"
                                 " background-color: transparent; }"
                                 "QCheckBox::indicator:checked { background-color: #ffffff; background-clip: content;"
                                 " padding: 2px; width: 8px; height: 8px; }"
                                 // The number grid's scroll bar: a light handle on a dark groove.
                                 "QScrollBar { background-color: #e6e6e6; }"
                                 "QScrollBar::add-page, QScrollBar::sub-page { background-color: #707070; }")
                      .arg(colore_vb(kSfondo).name()));
    crea_controlli();
    collega_giro();
}

// What the spin finds out, shown as it comes.
void Form_tavolo::collega_giro() {
    connect(giro_, &GiroTavolo::spin_estratto, this, [this] {
        imagedado->hide();
        dettaglio_fiche_->nascondi();
    });
    connect(giro_, &GiroTavolo::vincita_azzerata, this,
            [this] { lblcred[2]->setText(partita_.testo_vincita_lorda()); });
    connect(giro_, &GiroTavolo::lampeggio_fermato, metodi_, &PannelloMetodi::inizio_spin);
    connect(giro_, &GiroTavolo::marcatore, this, &Form_tavolo::dado);
    connect(giro_, &GiroTavolo::estratto, this, &Form_tavolo::mostra_estratto);
    connect(giro_, &GiroTavolo::regolato, this, [this] {
        mostra_aree();
        mostra_cassa();
    });
    connect(giro_, &GiroTavolo::metodi, this, &Form_tavolo::metodi_previsionali);
    connect(giro_, &GiroTavolo::chiusura_comando, this, &Form_tavolo::Command3_Click);
    connect(giro_, &GiroTavolo::chiusura_finestra, this, &Form_tavolo::chiudi);
}

void Form_tavolo::crea_controlli() {
    setFixedSize(px(kLarghezza), px(kAltezza));

    // The table picture, its areas, the rack, the buttons and the chip detail.
    Picture1 = new TavoloDisegnato(this);
    geometria(Picture1, kPicture1Left, kPicture1Top, kPicture1W, kPicture1H);
    imagedado = Picture1->imagedado;
    Image2 = Picture1->Image2;
    connect(Picture1, &TavoloDisegnato::mosso, this, &Form_tavolo::Picture1_MouseMove);
    connect(Picture1, &TavoloDisegnato::mosso_area, this, &Form_tavolo::Image2_MouseMove);
    connect(Picture1, &TavoloDisegnato::clic_area, this, &Form_tavolo::Image2_Click);
    connect(Picture1, &TavoloDisegnato::premuto_destro_area, this, &Form_tavolo::Image2_MouseDown_destro);
    rastrelliera_ = new RastrellieraFiche(Picture1, this);
    imgfiches = rastrelliera_->imgfiches;
    imgself = rastrelliera_->imgself;
    imgscelta = rastrelliera_->imgscelta;
    connect(rastrelliera_, &RastrellieraFiche::clic, this, &Form_tavolo::imgfiches_Click);
    crea_pulsanti_tavolo();
    dettaglio_fiche_ = new DettaglioFiche(Picture1, this);
    imgzoom = dettaglio_fiche_->imgzoom;
    lblmsg = dettaglio_fiche_->lblmsg;
    Frm_dett = dettaglio_fiche_->Frm_dett;
    Shapedett = dettaglio_fiche_->Shapedett;
    Image5 = dettaglio_fiche_->Image5;
    lblpunt = dettaglio_fiche_->lblpunt;
    lbltotale = dettaglio_fiche_->lbltotale;
    lblmax = dettaglio_fiche_->lblmax;
    connect(dettaglio_fiche_, &DettaglioFiche::clic_zoom, this, &Form_tavolo::imgzoom_Click);
    connect(dettaglio_fiche_, &DettaglioFiche::destro_zoom, this, &Form_tavolo::imgzoom_MouseDown_destro);
    connect(dettaglio_fiche_, &DettaglioFiche::mosso, this, &Form_tavolo::Frm_dett_MouseMove);

    crea_ruota();
    crea_etichette();

    metodi_ = new PannelloMetodi(this);
    frm_prev = metodi_;
    Label3 = metodi_->Label3;
    lblgioco = metodi_->lblgioco;
    lblprogr = metodi_->lblprogr;
    Timergioco = metodi_->Timergioco;
    connect(metodi_, &PannelloMetodi::modifica_progressione, this, &Form_tavolo::lblprogr_Click);

    // Stacking: the zoomed chip and the cash notice cover the areas.
    imgzoom->raise();
    lblmsg->raise();
}

// The two table buttons and the spin button, on the table picture.
void Form_tavolo::crea_pulsanti_tavolo() {
    // A label over a rounded shape.
    auto bottone = [this](const char *nome_forma, const char *nome, const QString &testo, int top, Forma *&forma) {
        forma = new Forma(Picture1);
        forma->setObjectName(nome_forma);
        forma->setFrameShape(QFrame::NoFrame);
        geometria(forma, 3975, top, 930, 540);
        forma->setStyleSheet(foglio_tavolo(kBottoneRiposo, 0xFFFFFF, QStringLiteral("border-radius: 8px;")));
        auto *l = etichetta(Picture1, nome, testo, 3975, top, 930, 540);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: transparent; color: #ffffff; font-weight: bold;"));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    Label4 = bottone("Shaperipeti", "Label4", kTestoRipetiPuntata, 180, Shaperipeti);
    lblannulla = bottone("Shapeannulla", "lblannulla", kTestoAnnullaPuntate, 840, Shapeannulla);

    // The spin button.
    Picture2 = new Immagine(Picture1);
    Picture2->setObjectName("Picture2");
    geometria(Picture2, kPicture2Left, kPicture2Top, kPicture2W, kPicture2H);
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setCursor(Qt::PointingHandCursor);
    Picture2->setToolTip(QStringLiteral("Gioca"));
    connect(giro_, &GiroTavolo::pulsante_cambiato, Picture2, [this](const QImage &img) {
        Picture2->setPixmap(
            QPixmap::fromImage(img.scaled(Picture2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
    giro_->mostra_pulsante(kPulsanteRiposo);
    connect(Picture2, &Immagine::clic, this, &Form_tavolo::Picture2_Click);
}

// Title, wheel, grid.
void Form_tavolo::crea_ruota() {
    // The pictures that change or stay in sight while the wheel turns keep their
    // colours in the disabled window.
    Image4 = new Immagine(this);
    Image4->setObjectName("Image4");
    geometria(Image4, 5160, 135, 6495, 810);
    Image4->setPixmap(immagine_titolo(Image4->size()));
    Image4->installEventFilter(this);
    AniGif1 = new Immagine(this);
    AniGif1->setObjectName("AniGif1");
    geometria(AniGif1, kAniGifLeft, kAniGifTop, kAniGifLato, kAniGifLato);
    AniGif1->setPixmap(QPixmap::fromImage(giro_->immagine_ruota(0)));
    connect(giro_, &GiroTavolo::ruota_cambiata, AniGif1,
            [this](const QImage &img) { AniGif1->setPixmap(QPixmap::fromImage(img)); });
    AniGif1->setAttribute(Qt::WA_TransparentForMouseEvents);
    MSFlexGrid1 = new Griglia(this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    geometria(MSFlexGrid1, 8520, 1095, 1110, kGrigliaH);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 21 rows fill the grid (carica_skin puts its frame outside them): the
    // newest number, 19 rows below the top one, stays in view.
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(px(kGrigliaH) / 21);
}

// Credit and game labels, the two boxes and the command row.
void Form_tavolo::crea_etichette() {
    // The captions are bold in the chip detail's own font.
    QFont grassetto = lbltotale->font();
    grassetto.setBold(true);
    // A caption and the value beside it.
    const QString valore =
        foglio_tavolo(0xFFFFFF, 0x800000, QStringLiteral("border: 1px solid #808080; padding-left: 3px;"));
    auto riga = [&](const char *didascalia, const QString &nome, int top) {
        // The captions' column holds the longest bold one, "Esposizione Capitale".
        auto *d = etichetta(this, nome + "_didascalia", QString::fromUtf8(didascalia), 5160, top, 2160, 285);
        d->setFont(grassetto);
        auto *v = etichetta(this, nome, QString(), 7350, top, 1050, 285);
        v->setStyleSheet(valore);
        return v;
    };
    // The credit ends short of its "+" button.
    lblcred[3] = etichetta(this, "lblcred_3", QString(), 5160, 4890, 2775, 285);
    lblcred[3]->setStyleSheet(valore);
    Command5 = pulsante(this, "Command5", QStringLiteral("+"), 7995, 4875, 285, 300);
    lblcred[0] = riga("Cassa", "lblcred_0", 5310);
    lblcred[1] = riga("Puntata Totale", "lblcred_1", 5640);
    lblcred[2] = riga("Vincita Lorda", "lblcred_2", 5970);
    lblstat[0] = riga("N. Boules", "lblstat_0", 6390);
    lblstat[1] = riga("Vincita Max. Lorda", "lblstat_1", 6720);
    lblstat[2] = riga("Esposizione Capitale", "lblstat_2", 7050);
    lblstat[4] = riga("Nome Partita", "lblstat_4", 7380);

    Check2 = new QCheckBox(QStringLiteral("Audio"), this);
    Check2->setObjectName("Check2");
    geometria(Check2, 5160, 7770, 1100, 300);
    Check2->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Mantieni Puntata sulla vincita"), this);
    Check1->setObjectName("Check1");
    geometria(Check1, 6330, 7770, 3300, 300);

    // The command row.
    Command1 = pulsante(this, "Command1", QStringLiteral("&Nuova Partita"), 360, 8200, 1785, 330);
    Command2 = pulsante(this, "Command2", QStringLiteral("&Statistiche"), 2520, 8200, 1785, 330);
    Command4 = pulsante(this, "Command4", QStringLiteral("&Guida"), 6600, 8200, 1095, 330);
    Command3 = pulsante(this, "Command3", QStringLiteral("&Chiudi"), 8160, 8200, 1095, 330);
    connect(Command1, &QPushButton::clicked, this, &Form_tavolo::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_tavolo::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_tavolo::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form_tavolo::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form_tavolo::Command5_Click);
}

void Form_tavolo::carica_skin() {
    if (auto *c = MDIForm1::istanza()) {
        for (QWidget *w : std::initializer_list<QWidget *>{Command1, Command2, Command3, Command4, Command5})
            c->Skin1.applica_figlio(w);
        c->Skin1.applica_figlio(Frm_dett);
        c->Skin1.applica_figlio(frm_prev);
    }
    Command5->setStyleSheet(Command5->styleSheet() + QStringLiteral("\nQPushButton { padding: 0px; }"));
    // The grid's frame lies outside its 21 rows, so that the 21st number shows
    // whole before the scroll bar comes with the 22nd.
    MSFlexGrid1->ensurePolished();
    MSFlexGrid1->setFixedHeight(21 * MSFlexGrid1->verticalHeader()->defaultSectionSize() +
                                2 * MSFlexGrid1->frameWidth());
}

void Form_tavolo::form_load() {
    // No border or title bar; the owner the registry gave it stays.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Simulazione"));
    carica_skin();
    adatta_bordo(Shapedett, Frm_dett);
    for (AreaTavolo *a : Image2) a->vuota();
    // Centred on the screen, then 1000 twips higher, kept on the screen.
    QScreen *schermo = MDIForm1::istanza() ? MDIForm1::istanza()->screen() : QGuiApplication::primaryScreen();
    if (schermo) {
        const QRect disponibile = schermo->availableGeometry();
        QPoint p = disponibile.center() - QPoint(width() / 2, height() / 2) - QPoint(0, px(1000));
        p.setY(std::max(p.y(), disponibile.top()));
        p.setX(std::max(p.x(), disponibile.left()));
        move(p);
    }
    MSFlexGrid1->imposta_colonne(1);
    MSFlexGrid1->imposta_colori_celle(0xFFFFFF, 0);
    MSFlexGrid1->imposta_colore_esterno(0xFFFFFF);
    MSFlexGrid1->imposta_larghezza_colonna(0, 985);
    MSFlexGrid1->imposta_allineamento_colonna(0, Qt::AlignCenter);
    MSFlexGrid1->imposta_righe(21);
    imgfiches_Click(0);
    controllo_progressione();
}

// However the table closes ("&Chiudi", the desktop's close, the program's end):
// a spin still turning is settled and saved, and a random game that has seen
// no spin leaves no file behind.
void Form_tavolo::form_unload() {
    giro_->chiudi_spin();
    QString errore;
    partita_.chiudi(Check1->isChecked(), &errore);
    if (!errore.isEmpty()) messaggi().avviso(nullptr, errore, kTitoloTavolo);
    for (QTimer *t : Timergioco) t->stop();
    mostra_barre_cornice();
}

void Form_tavolo::form_activate() {
    if (!file_danneggiato_) return;
    chiudi();
    torna_al_menu_operativo();
}

void Form_tavolo::controllo_progressione() {
    const Progressioni p = dq::controllo_progressione(percorso_permanenze(), kProgressioneFinestre);
    progressione = p.progressione;
    progressione_sestine = p.progressione_sestine;
    calcolo_incremento();
}

void Form_tavolo::calcolo_incremento() { incremento = dq::calcolo_incremento(progressione); }

bool Form_tavolo::iniz(const QString &nome, PartitaTavolo::Modo modo, const Risposte &risposte) {
    QString errore, dettaglio;
    const QDate oggi = orologio().adesso().date();
    // Starting may need the player's word first (a header, spins beyond the
    // save, a save under the name): an answer that ends it changes nothing
    // and the menu returns, as after a refusal.
    const EsitoDomande esito = partita_.inizia_con_domande(nome, modo, oggi, chiedi_al_giocatore(this, kTitoloTavolo),
                                                           risposte, &errore, &dettaglio);
    if (esito != EsitoDomande::Procede) {
        file_danneggiato_ = true;
        if (esito == EsitoDomande::Rifiutata) messaggi().avviso(this, errore, kTitoloTavolo);
        return false;
    }
    file_danneggiato_ = false;
    metodi_->in_attesa();
    aggiorna();
    // A continued game shows at once what the methods propose after its spins.
    if (modo == PartitaTavolo::Modo::Continua) metodi_previsionali();
    return true;
}

void Form_tavolo::aggiorna() {
    mostra_cassa();
    mostra_aree();
    mostra_griglia();
    const int posto = posto_fiche(partita_.fiche());
    if (posto >= 0) imgfiches_Click(posto);
}

void Form_tavolo::mostra_cassa() {
    lblcred[0]->setText(partita_.testo_cassa());
    lblcred[1]->setText(partita_.testo_puntata_totale());
    lblcred[2]->setText(partita_.testo_vincita_lorda());
    lblcred[3]->setText(partita_.testo_credito());
    lblstat[0]->setText(partita_.testo_boules());
    lblstat[1]->setText(partita_.testo_vincita_max());
    lblstat[2]->setText(partita_.testo_esposizione());
    lblstat[4]->setText(partita_.testo_nome());
}

void Form_tavolo::mostra_area(int indice) {
    AreaTavolo *a = Image2[std::size_t(indice)];
    if (partita_.scheda(indice).giocata())
        a->mostra_fiche(partita_.fiche_area(indice));
    else if (a->stato() == AreaTavolo::Stato::Giocata)
        a->vuota();
}

void Form_tavolo::mostra_aree() {
    for (int i = 0; i < kAree; ++i) {
        if (partita_.scheda(i).giocata())
            Image2[std::size_t(i)]->mostra_fiche(partita_.fiche_area(i));
        else
            Image2[std::size_t(i)]->vuota();
    }
}

void Form_tavolo::mostra_griglia() { mostra_elenco_estratti(MSFlexGrid1, partita_.boule()); }

// --- Chips ---------------------------------------------------------------------

void Form_tavolo::imgfiches_Click(int indice) {
    if (indice < 0 || indice > 3) return;
    rastrelliera_->seleziona(indice);
    partita_.scegli_fiche(kValoriFiche[std::size_t(indice)]);
}

void Form_tavolo::dettaglio(int indice) { dettaglio_fiche_->mostra_testi(testi_dettaglio(partita_.scheda(indice))); }

void Form_tavolo::apri_dettaglio(int indice) {
    dettaglio_fiche_->apri(indice, partita_.fiche_area(indice), testi_dettaglio(partita_.scheda(indice)));
}

void Form_tavolo::Image2_MouseMove(int indice) {
    imagedado->hide();
    dettaglio_fiche_->nascondi();
    if (indice == area_evidenziata_ && evidenziata_) return;
    Picture1->togli_evidenziate();
    if (!partita_.scheda(indice).giocata()) {
        evidenziata_ = true;
        Image2[std::size_t(indice)]->evidenzia();
        area_evidenziata_ = indice;
        return;
    }
    apri_dettaglio(indice);
}

void Form_tavolo::Image2_Click(int indice) {
    imagedado->hide();
    const auto esito = partita_.prima_fiche(indice);
    lblcred[2]->setText(partita_.testo_vincita_lorda());
    switch (esito.esito) {
    case PartitaTavolo::EsitoFiche::AreaNonValida:
        return;
    case PartitaTavolo::EsitoFiche::CassaInsufficiente:
        credito_insufficente(indice);
        return;
    case PartitaTavolo::EsitoFiche::Limite:
        // A played area under the pointer: its bet stays as it is.
        apri_dettaglio(indice);
        mostra_limite(esito.messaggio);
        return;
    case PartitaTavolo::EsitoFiche::Piazzata:
        break;
    }
    mostra_area(indice);
    mostra_cassa();
    apri_dettaglio(indice);
}

void Form_tavolo::Image2_MouseDown_destro(int indice) {
    // The whole bet goes back to the cash, as from its zoomed chip.
    Image2[std::size_t(indice)]->evidenzia();
    partita_.togli_puntata(indice);
    mostra_cassa();
}

void Form_tavolo::imgzoom_Click() {
    const int z = dettaglio_fiche_->area();
    const auto esito = partita_.aggiungi_fiche(z);
    switch (esito.esito) {
    case PartitaTavolo::EsitoFiche::Limite:
        mostra_limite(esito.messaggio);
        return;
    case PartitaTavolo::EsitoFiche::CassaInsufficiente:
        credito_insufficente(z);
        return;
    case PartitaTavolo::EsitoFiche::AreaNonValida:
        return;
    case PartitaTavolo::EsitoFiche::Piazzata:
        break;
    }
    dettaglio(z);
    mostra_cassa();
}

void Form_tavolo::imgzoom_MouseDown_destro() {
    const int z = dettaglio_fiche_->area();
    if (!area_valida(z)) return;
    Image2[std::size_t(z)]->evidenzia();
    partita_.togli_puntata(z);
    mostra_cassa();
    dettaglio_fiche_->nascondi();
}

void Form_tavolo::Picture1_MouseMove() {
    imagedado->hide();
    dettaglio_fiche_->nascondi();
    if (!evidenziata_) return;
    Picture1->togli_evidenziate();
    evidenziata_ = false;
}

void Form_tavolo::Frm_dett_MouseMove() {
    dettaglio_fiche_->nascondi();
    if (!evidenziata_) return;
    Picture1->togli_evidenziate();
    evidenziata_ = false;
}

void Form_tavolo::lblannulla_Click() {
    partita_.annulla_puntate();
    dettaglio_fiche_->nascondi();
    for (AreaTavolo *a : Image2) a->vuota();
    mostra_cassa();
}

void Form_tavolo::Label4_Click() {
    const auto r = partita_.ripeti_puntata();
    if (r.esito == PartitaTavolo::EsitoRipetizione::NienteDaRipetere) return;
    dettaglio_fiche_->nascondi();
    mostra_aree();
    mostra_cassa();
    if (r.esito == PartitaTavolo::EsitoRipetizione::CassaInsufficiente) messaggi().avviso(this, r.messaggio, kTitoloTavolo);
}

// --- Game commands ---------------------------------------------------------------

void Form_tavolo::Command1_Click() {
    QString errore, dettaglio;
    const EsitoDomande esito =
        partita_.nuova_partita_con_domande(orologio().adesso().date(), chiedi_al_giocatore(this, kTitoloTavolo),
                                           &errore, &dettaglio);
    // No to the question: the game goes on as it was.
    if (esito == EsitoDomande::Annullata) return;
    if (esito == EsitoDomande::Rifiutata) {
        // The game can no longer go on: the reason, then back to the menu.
        messaggi().avviso(this, errore, kTitoloTavolo);
        Command3_Click();
        return;
    }
    imagedado->hide();
    dettaglio_fiche_->nascondi();
    // Every method waits and no block blinks (`controllo_previsioni` on the
    // waiting labels).
    metodi_->in_attesa();
    aggiorna();
}

// Closing is the last thing: once closed, the window may go at the next pass
// of the event loop.
void Form_tavolo::Command3_Click() {
    if (giro_->rinvia(GiroTavolo::Chiusura::Comando, true)) return;
    {
        Blocco blocco(finestra_cornice());
        torna_al_menu_operativo();
        lascia_eventi();
    }
    chiudi();  // the closing step saves and deletes
}

// The statistics of the spins played so far, with the header of the game's
// permanence; the table hides until the statistics window's "Simulazion&e".
void Form_tavolo::Command2_Click() {
    const QString file = partita_.percorso_permanenza();
    QString errore;
    const auto intestazione = leggi_intestazione(file, &errore);
    if (!intestazione) {
        messaggi().avviso(this, errore, kTitoloTavolo);
        return;
    }
    Clessidra clessidra;
    {
        Blocco blocco(finestra_cornice());
        nascondi();
        // No spin yet is said as such: the statistics then cover no spin.
        Finestre::istanza().get<form_stat>()->consegna_da_tavolo(file, *intestazione, partita_.numero_boules());
        lascia_eventi();
    }
}

void Form_tavolo::Command4_Click() {
    if (const auto &guida = MDIForm1::collegamenti().guida)
        guida();
    else
        apri_guida();
}

void Form_tavolo::Command5_Click() {
    QString messaggio;
    if (!partita_.aggiungi_credito(&messaggio)) {
        messaggi().avviso(this, messaggio, kTitoloTavolo);
        return;
    }
    mostra_cassa();
}

void Form_tavolo::lblprogr_Click() {
    if (auto *c = MDIForm1::istanza()) c->mnuprog_Click();
}

// --- The spin -------------------------------------------------------------------------

void Form_tavolo::Picture2_Click() { giro_->clic(); }

void Form_tavolo::Timer1_Timer() { giro_->scatto(); }

// The desktop's close (the window manager's, Alt+F4: the table has no title
// bar) is the player's "&Chiudi": the operating menu comes back. The program's
// own closes (the frame going, the operating menu's buttons) bring nothing back.
void Form_tavolo::showEvent(QShowEvent *e) {
    Finestra::showEvent(e);
    // A game continued before the window showed filled its grid unseen, when
    // the grid could not scroll yet: now it can, to the latest number.
    if (!e->spontaneous() && !in_giro()) mostra_ultimo_estratto(MSFlexGrid1, partita_.numero_boules());
}

void Form_tavolo::closeEvent(QCloseEvent *e) {
    const bool del_giocatore = !chiusura_da_programma();
    if (giro_->rinvia(del_giocatore ? GiroTavolo::Chiusura::Comando : GiroTavolo::Chiusura::Finestra)) {
        e->ignore();
        return;
    }
    Finestra::closeEvent(e);
    if (del_giocatore && e->isAccepted()) {
        Blocco blocco(finestra_cornice());
        torna_al_menu_operativo();
    }
}

// The marker on the number's area, a little below its centre, behind the chips.
void Form_tavolo::dado(int numero) { Picture1->dado(numero); }

// The new number in the grid of the numbers drawn, then "N. Boules".
void Form_tavolo::mostra_estratto(int numero) {
    aggiungi_estratto(MSFlexGrid1, numero, partita_.numero_boules());
    lblstat[0]->setText(partita_.testo_boules());
}

// --- The live methods ---------------------------------------------------------------

void Form_tavolo::metodi_previsionali() {
    ImpostazioniMetodi impostazioni;
    impostazioni.progressione = progressione;
    impostazioni.progressione_sestine = progressione_sestine;
    impostazioni.prob_sestine = prob_sestine();
    metodi_->mostra(metodi_tavolo(partita_.boule(), impostazioni));
}

// --- Dragging ----------------------------------------------------------------------

void Form_tavolo::premi(QMouseEvent *e) {
    ultimo_.reset();
    trascinamento_ = true;
    // The desktop moves the window itself where it can; by hand otherwise.
    if (QWindow *w = windowHandle(); w && (e->button() == Qt::LeftButton) && w->startSystemMove())
        trascinamento_ = false;
}

void Form_tavolo::MoveForm(QPoint globale) {
    if (spostamento_in_corso_) return;
    spostamento_in_corso_ = true;
    if (ultimo_) {
        move(pos() + (globale - *ultimo_));
        lascia_eventi();
    }
    ultimo_ = globale;
    spostamento_in_corso_ = false;
}

void Form_tavolo::mousePressEvent(QMouseEvent *e) { premi(e); }

void Form_tavolo::mouseMoveEvent(QMouseEvent *e) {
    if (trascinamento_) MoveForm(e->globalPosition().toPoint());
}

void Form_tavolo::mouseReleaseEvent(QMouseEvent *) { trascinamento_ = false; }

bool Form_tavolo::eventFilter(QObject *o, QEvent *e) {
    const auto tipo = e->type();
    if (o == Image4) {
        if (pressione_mouse(e)) premi(static_cast<QMouseEvent *>(e));
        else if (tipo == QEvent::MouseMove) mouseMoveEvent(static_cast<QMouseEvent *>(e));
        else if (tipo == QEvent::MouseButtonRelease) trascinamento_ = false;
        return false;
    }
    if (o == Label4 || o == lblannulla) {
        Forma *forma = o == Label4 ? Shaperipeti : Shapeannulla;
        if (pressione_mouse(e)) {
            forma->setStyleSheet(foglio_tavolo(kBottonePremuto, 0xFFFFFF, QStringLiteral("border-radius: 8px;")));
            return true;
        }
        if (tipo == QEvent::MouseButtonRelease) {
            forma->setStyleSheet(foglio_tavolo(kBottoneRiposo, 0xFFFFFF, QStringLiteral("border-radius: 8px;")));
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton && static_cast<QWidget *>(o)->rect().contains(m->position().toPoint())) {
                if (o == Label4)
                    Label4_Click();
                else
                    lblannulla_Click();
            }
            return true;
        }
        return false;
    }
    return Finestra::eventFilter(o, e);
}

}  // namespace dq
