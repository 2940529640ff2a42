#include "mdiform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "disegno.h"
#include "file_testo.h"
#include "finestre.h"
#include "immagini.h"
#include "menu_grafica.h"
#include "percorsi.h"
#include "servizi.h"
#include "form_about.h"
#include "form_menu.h"
#include "form_progressione.h"
#include "guida.h"
#include "routine_finestre.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {
QPointer<MDIForm1> g_cornice;

const char *kSuggerimenti[9] = {"  Apri Permanenza  ", "  Ricerche Statistiche  ", "  Gioco Simulato  ",
                                "  Metodi di Gioco  ", "  Sezione Utility  ",      nullptr,
                                "  Guida  ",           "  Info  ",                 "  Esci  "};
}  // namespace

std::function<void()> MDIForm1::termina = [] { QCoreApplication::quit(); };

MDIForm1::Collegamenti &MDIForm1::collegamenti() {
    static Collegamenti c{apri_guida, form_About::apri};
    return c;
}

MDIForm1 *MDIForm1::istanza() { return g_cornice; }

MDIForm1 *MDIForm1::carica() {
    if (g_cornice) return g_cornice;
    auto *f = new MDIForm1;
    g_cornice = f;
    imposta_servizi_cornice(f);
    Finestre::istanza().registra_esterna(f, "MDIForm1");
    // The menu bar shows these whenever no child window offers menus of its own.
    Finestre::istanza().imposta_cornice(f, f->area, {f->mnufile, f->mnuHelp, f->mnuskin0});
    f->MDIForm_Load();
    return f;
}

MDIForm1::MDIForm1() {
    setObjectName("MDIForm1");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kNomeProgramma2015);
    // Every window without an icon of its own (the frame's sub-windows, the
    // owned windows, the message boxes) shows the program's.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(icona_programma());
    resize(1024, 740);
    crea_controlli();
}

MDIForm1::~MDIForm1() {
    if (servizi_cornice() == this) imposta_servizi_cornice(nullptr);
    Finestre::istanza().imposta_cornice(nullptr, nullptr);
}

void MDIForm1::mostra_barre(bool visibili) {
    Toolbar1->setVisible(visibili);
    Picture1->setVisible(visibili);
}

void MDIForm1::crea_controlli() {
    // The frame's bars are styled by the skin under this parent, so that the
    // rules for "Toolbar1" and "Picture1" reach no control of the same name in
    // a window the frame holds or owns.
    auto *centro = new QWidget(this);
    centro->setObjectName("centro");
    auto *v = new QVBoxLayout(centro);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    Toolbar1 = new QWidget(centro);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setAttribute(Qt::WA_StyledBackground);
    Toolbar1->setFixedHeight(52);
    Toolbar1->setFocusPolicy(Qt::StrongFocus);
    Toolbar1->installEventFilter(this);
    Shape1 = new Forma(Toolbar1);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(0, 2, 48, 48);
    Shape1->hide();
    int x = 8;
    for (int i = 0; i < 9; ++i) {
        if (i == 5) {
            x += 24;  // a gap where index 5 would be
            continue;
        }
        auto *img = new Immagine(Toolbar1);
        img->setObjectName(QStringLiteral("Image1_%1").arg(i));
        img->setPixmap(icona_barra(i));
        img->setToolTip(QString::fromLatin1(kSuggerimenti[i]));
        img->setGeometry(x, 6, 40, 40);
        x += 52;
        connect(img, &Immagine::clic, this, [this, i] { Image1_Click(i); });
        connect(img, &Immagine::mosso, this, [this, i] { Image1_MouseMove(i); });
        connect(img, &Immagine::premuto, this, [this] { Shape1->imposta_back_style(1); });
        connect(img, &Immagine::rilasciato, this, [this] { Shape1->imposta_back_style(0); });
        Image1[i] = img;
    }
    Shape1->raise();
    v->addWidget(Toolbar1);

    area = new QMdiArea(centro);
    area->setObjectName("area");
    // A working window larger than the frame's area (a small screen, a frame
    // made smaller) can be scrolled into view, its buttons included.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v->addWidget(area, 1);

    // The messages that come by themselves stand at the foot of the area,
    // which gives them the room: nothing of a window in it is covered or moved.
    barra_avvisi = new piattaforma::BarraAvvisi(centro);
    v->addWidget(barra_avvisi);
    // Where the frame reaches beyond the screen (dragged with its foot off
    // it), they stand at the foot of the part of it that is on the screen.
    piattaforma::BarraAvvisi::al_piede(this);

    Picture1 = new QWidget(centro);
    Picture1->setObjectName("Picture1");
    Picture1->setAttribute(Qt::WA_StyledBackground);
    Picture1->setFixedHeight(28);
    Picture2 = new QLabel(QString(kNomeProgramma2015), Picture1);
    Picture2->setObjectName("Picture2");
    Picture2->adjustSize();
    Picture1->installEventFilter(this);
    v->addWidget(Picture1);
    setCentralWidget(centro);

    mnufile = new QMenu("File", this);
    mnufile->setObjectName("mnufile");
    mnuprog = mnufile->addAction("&Modifica Progressione Metodi", this, &MDIForm1::mnuprog_Click);
    mnuprog->setObjectName("mnuprog");
    mnuexit = mnufile->addAction("Esci", this, &MDIForm1::mnuexit_Click);
    mnuexit->setObjectName("mnuexit");
    mnuHelp = new QMenu("Guida", this);
    mnuHelp->setObjectName("mnuHelp");
    mnuHelp_online = mnuHelp->addAction("Guida", this, &MDIForm1::mnuhelp_online_Click);
    mnuHelp_online->setObjectName("mnuHelp_online");
    mnuHelp_About = mnuHelp->addAction("Info", this, &MDIForm1::mnuhelp_about_Click);
    mnuHelp_About->setObjectName("mnuHelp_About");
    mnuskin0 = crea_menu_grafica(this, "mnuskin0", "mnuSkin_", mnuSkin, [this](int k) { mnuskin_Click(k); });
    aggiorna_abilitazioni();
}

// Entries whose windows do not exist in this build stay disabled rather than
// pretending to work.
void MDIForm1::aggiorna_abilitazioni() {
    auto &c = collegamenti();
    mnuHelp_online->setEnabled(bool(c.guida));
    mnuHelp_About->setEnabled(bool(c.info));
    if (Image1[6]) Image1[6]->setEnabled(bool(c.guida));
    if (Image1[7]) Image1[7]->setEnabled(bool(c.info));
    for (int i = 0; i < 9; ++i)
        if (Image1[i]) Image1[i]->setPixmap(icona_barra(i, Image1[i]->isEnabled()));
}

void MDIForm1::MDIForm_Load() {
    errore_ = {};
    // 0: the scratch files of writes a crash cut off, in the folders this
    // program writes in (the settings, the guide's hand-over "open", the
    // skin's number, the archive), and only those.
    const QString archivio = cartella_programma() + QStringLiteral("permanenze/");
    for (const QString &cartella : {cartella_programma(), cartella_skin(), archivio}) rimuovi_provvisori(cartella);
    // 1-3: the skin folder, the stored skin, its pair.
    const int numero_skin = leggi_numero_skin(errore_);
    mnuSkin[numero_skin]->setChecked(true);
    scegli_grafica(numero_skin, mnuSkin, this, &errore_);
    carica_skin();
    // 4: the shared folders. The program creates none: a missing one is reported.
    percorso_permanenze() = archivio;
    percorso_sfx() = cartella_programma() + "sfx/";
    for (const QString &c : {percorso_permanenze(), percorso_sfx()})
        if (!QFileInfo(c).isDir())
            errore_.imposta(kErrPercorso, QStringLiteral("Path not found: ") + QDir::toNativeSeparators(c));
    // 5: the sixain setting.
    prob_sestine() = leggi_prob_sestine(errore_);
    // 6: the frame's own look.
    Skin2.applica_finestra(this);
    Skin2.applica_figlio(Toolbar1);
    aggiorna_abilitazioni();
    // 7: the operating menu.
    auto *menu = Finestre::istanza().get<form_menu>();
    menu->mostra();
    lascia_eventi();
    menu->cmdmenuoprationelle[0]->setFocus();
    // 8: the last error met.
    if (errore_) messaggi().avviso(this, errore_.messaggio(), kNomeBreve2015);
}

void MDIForm1::carica_skin() {
    Skin2.applica_finestra(this);
    Skin2.applica_figlio(Toolbar1);
    Skin2.applica_area(area);
}

void MDIForm1::mnuskin_Click(int voce) { scegli_grafica(voce, mnuSkin, this); }

void MDIForm1::mnuexit_Click() {
    lascia_eventi();
    auto &reg = Finestre::istanza();
    if (!form_caricata("form_gruppi")) {
        esci();
        return;
    }
    reg.chiudi("form_gruppi");
    reg.chiudi("form_stat2");
    reg.chiudi("form_stat");
    mostra_menu_operativo();
}

void MDIForm1::mostra_menu_operativo() {
    if (in_chiusura_) return;
    Finestre::istanza().get<form_menu>()->torna();
}

void MDIForm1::mnuhelp_about_Click() {
    if (collegamenti().info) collegamenti().info(false);
}

void MDIForm1::mnuhelp_online_Click() {
    if (collegamenti().guida) collegamenti().guida();
}

void MDIForm1::mnuprog_Click() {
    if (auto *tavolo = Finestre::istanza().trova("Form_tavolo")) {
        Blocco blocco(this);
        tavolo->nascondi();
        lascia_eventi();
    }
    auto *editor = Finestre::istanza().get<Form_progressione>();
    centra_form(editor);
    editor->mostra();
}

void MDIForm1::Image1_Click(int indice) {
    if (indice < 0 || indice > 8 || indice == 5 || !Image1[indice] || !Image1[indice]->isEnabled()) return;
    auto &c = collegamenti();
    if (indice == 8) {
        esci();
        return;
    }
    Clessidra clessidra;
    lascia_eventi();
    switch (indice) {
    case 0:
        menu_barra_apri_permanenza();
        break;
    case 1:
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(1);
        break;
    case 2:
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
        break;
    case 3:
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(5);
        break;
    case 4:
        menu_barra_utility();
        break;
    case 6:
        if (c.guida) c.guida();
        break;
    case 7:
        if (c.info) c.info(true);
        break;
    default:
        break;
    }
}

// The toolbar's archive pictures work on the operating menu; when it is hidden
// (by the simulation chooser) it is shown again, so the list they arrange is seen.
void MDIForm1::menu_barra_apri_permanenza() {
    auto *menu = Finestre::istanza().get<form_menu>();
    menu->cmdacc_Click(5);
    menu->cmdperm_Click(1);
    menu->mostra();
    // The player goes on in the list, not on the toolbar.
    menu->ListView1->setFocus();
}

void MDIForm1::menu_barra_utility() {
    auto *menu = Finestre::istanza().get<form_menu>();
    menu->cmdacc_Click(5);
    menu->cmdmenuoprationelle_Click(6);
    menu->mostra();
    menu->ListView1->setFocus();
}

bool MDIForm1::eventFilter(QObject *o, QEvent *e) {
    if (o == Picture1 && e->type() == QEvent::Resize)
        Picture2->move(Picture1->width() / 2 - Picture2->width() / 2, (Picture1->height() - Picture2->height()) / 2);
    if (o == Toolbar1) {
        if (e->type() == QEvent::FocusIn) Shape1->show();
        if (e->type() == QEvent::FocusOut) Shape1->hide();
    }
    return QMainWindow::eventFilter(o, e);
}

void MDIForm1::Image1_MouseMove(int indice) {
    Shape1->show();
    const int left = Image1[indice]->x() + Image1[indice]->width() / 2 - Shape1->width() / 2;
    if (left != Shape1->x()) Shape1->move(left, Shape1->y());
}

void MDIForm1::esci() {
    if (std::exchange(fine_chiesta_, true)) return;
    QMetaObject::invokeMethod(this, &MDIForm1::fine, Qt::QueuedConnection);
}

void MDIForm1::fine() {
    // A handler that let events run (a loading loop, a message box, a print
    // or a sound waited for) still has its window on the stack: the end waits
    // until it has returned.
    if (eventi_annidati()) {
        QTimer::singleShot(10, this, &MDIForm1::fine);
        return;
    }
    fine_in_corso_ = true;
    if (!close()) {
        // Held back (a spin being settled): whoever held it asks again.
        fine_in_corso_ = false;
        fine_chiesta_ = false;
    }
}

void MDIForm1::closeEvent(QCloseEvent *e) {
    // However the close comes, the frame goes from the event loop itself, never
    // inside the delivery of the event that asked it.
    if (!fine_in_corso_) {
        e->ignore();
        esci();
        return;
    }
    // The frame closes its child windows without a question, then the program ends.
    in_chiusura_ = true;
    Finestre::istanza().chiudi_tutte_tranne({"MDIForm1"});
    area->closeAllSubWindows();
    QMainWindow::closeEvent(e);
    if (e->isAccepted() && termina) termina();
}

}  // namespace dq
