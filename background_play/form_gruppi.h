// Background play ("Gioco in Background"): the window where the user follows a
// real table. It shows the working permanence (PermanenzaLavoro) one page of ten
// spins at a time, the delay summary of the 25 groups with its colour classes,
// the detail of one group, takes each new spin from the entry box or the
// number pictures, and inserts, corrects or deletes recorded spins from the
// spin table's pop-up menu. Everything it shows comes from the working permanence; the
// labels only show it. The edit frame, the group detail and the predictions
// are panels of their own (pannello_*.h) that the window creates and shows; their
// controls keep their names here too.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <functional>

#include "con_progressioni.h"
#include "controlli.h"
#include "finestre.h"
#include "griglia.h"
#include "lampeggio.h"
#include "lista_report.h"
#include "pannello_dettaglio.h"
#include "pannello_modifica.h"
#include "pannello_previsioni.h"
#include "permanenza_lavoro.h"
#include "progressioni.h"

namespace dq {

class form_gruppi : public Finestra, public ConProgressioni {
    Q_OBJECT
public:
    static constexpr const char *kNome = "form_gruppi";
    form_gruppi();

    // Main panel and header.
    QFrame *Frame1 = nullptr;
    Forma *Shape2 = nullptr;
    std::array<QLabel *, 4> Label2{};
    std::array<QLabel *, 4> lblParametri{};
    QLabel *Label5 = nullptr;
    QLabel *lblconta = nullptr;
    QCheckBox *Check1 = nullptr;

    // Spin entry: the entry box (0) and the edit frame's box (1), the number pictures.
    std::array<QLineEdit *, 2> txtserie{};
    QPushButton *cmdconf = nullptr;
    QLabel *Image2 = nullptr;
    std::array<Immagine *, 37> imgnum{};
    QLabel *imgx = nullptr;

    // Spin table and its pages.
    piattaforma::Griglia *MSFlexGrid2 = nullptr;
    QScrollBar *VScroll1 = nullptr;

    // Edit frame of the spin edits. While it is open the rest of the window takes
    // no input: Conferma, Annulla or Esc end it.
    PannelloModifica *Frame2 = nullptr;
    Forma *Shape5 = nullptr;
    QLabel *lblins = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // Pop-up menu of the spin table (right button): insert before, correct or
    // delete the spin of the selected row.
    QMenu *mnumenu = nullptr;
    QAction *mnuinserisci = nullptr;
    QAction *mnuModifica = nullptr;
    QAction *mnuelimina = nullptr;

    // Delay summary and the detail buttons.
    piattaforma::Griglia *MSFlexGrid1 = nullptr;
    std::array<QLabel *, 2> Label3{};
    std::array<QPushButton *, kTipologie> cmddett{};

    // Command row.
    QPushButton *Command4 = nullptr;  // "&Statistiche Tradizionali"
    QPushButton *Command5 = nullptr;  // "Sta&mpa"
    QPushButton *Command6 = nullptr;  // "&Simulazione"
    Immagine *Picture1 = nullptr;     // wheel view on/off
    QPushButton *Command1 = nullptr;  // "&Esci"
    QPushButton *Command2 = nullptr;  // "&Previsioni" (hidden)

    // Sixain progress.
    QFrame *frameattesa = nullptr;
    QProgressBar *ProgressBar2 = nullptr;

    // Detail of one group.
    PannelloDettaglio *frmdettaglio = nullptr;
    Forma *Shape3 = nullptr;
    piattaforma::ListaReport *ListView1 = nullptr;
    std::array<QLabel *, 4> Label1{};
    std::array<QLabel *, 4> lbltipo{};
    QPushButton *Command9 = nullptr;  // "Stampa &Dettaglio"
    QPushButton *Command3 = nullptr;  // "Chiudi &Finestra Dettaglio"

    // Predictions panel with the wheel picture. Made with the window, since its
    // timer and blinking state are the window's Timer1 and lampeggio below;
    // crea_controlli puts it in place.
    PannelloPrevisioni *frame_prev = new PannelloPrevisioni;
    QLabel *Label6 = nullptr;
    QFrame *Frame3 = nullptr;
    Forma *Shape7 = nullptr;
    QLabel *lblTipoSestina = nullptr;
    QLabel *pctCilindro = nullptr;
    QLabel *Image6 = nullptr;
    // Play labels (see PannelloPrevisioni), their blinking timer and state.
    std::array<QLabel *, 17> lblgioco{};
    QTimer &Timer1 = frame_prev->Timer1;
    Lampeggio &lampeggio = frame_prev->lampeggio;

    // Menus.
    QMenu *mnufile = nullptr;
    QAction *mnuprog = nullptr;
    QAction *mnuexit = nullptr;
    QMenu *mnuguida = nullptr;
    QAction *mnuhelp_online = nullptr;
    QAction *mnuhelp_about = nullptr;

    QList<QMenu *> menu_barra() override;

    // The working permanence and the window state derived from it.
    const PermanenzaLavoro &permanenza() const { return lavoro_; }
    Progressioni progressioni;
    // Selection mark of the spin table: set by a left click on a data row,
    // cleared by every page change.
    int selezione_attiva = 0;

    // Hand-over from the archive: the permanence becomes the working one; the
    // header labels, the first page and the counters follow. The summary is
    // drawn by totali().
    void consegna_permanenza(PermanenzaLavoro &&p);
    // Reads the working file again and rebuilds everything from it, keeping the
    // page shown. A file that cannot be read leaves the window as it was and
    // says why. The working file stays the one in use.
    bool apri_perm2(const QString &percorso_file);

    // Public routines.
    void carica(int primo);
    void VScroll1_Change();
    void totali();
    void dettaglio(int indice);
    void inserisci_boule();
    // Spin edits on the progressive number `posizione`, the number taken from the
    // edit box (none for a deletion; form_gruppi_modifica.cpp). Each rewrites the
    // permanence file first; on success the window shows the edited permanence as a fresh opening would,
    // keeping the page's first record, and the edit frame closes; on failure a
    // message says why and nothing changes. True when the edit was made.
    bool elimina_boule(int posizione);
    bool inserisci_boule2(int posizione);
    bool modifica_boule(int posizione);
    void gioco();
    void CerchioGialloPosizioneImposta();
    void controllo_progressione() override;

    // Handlers.
    void Check1_Click();
    void cmdconf_Click() { inserisci_boule(); }
    void txtserie_KeyDown(int indice);  // Enter
    void txtserie_Change(int indice);
    void imgnum_MouseDown(int indice);
    void imgnum_MouseUp(int indice);
    void cmddett_Click(int indice) { dettaglio(indice); }
    void MSFlexGrid1_Click();
    // `dove`: where the pop-up menu opens (screen coordinates; the pointer's when null).
    void MSFlexGrid2_MouseDown(int riga, Qt::MouseButton pulsante, const QPoint &dove = {});
    void mnuinserisci_Click();
    void mnumodifica_Click();
    void mnuelimina_Click();
    void Command7_Click();
    void Command8_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    // Printouts of the spin table and of the group detail (form_gruppi_stampa.cpp).
    void Command5_Click();
    void Command9_Click();
    void mnuexit_Click();
    void mnuprog_Click();
    void ListView1_ColumnClick(int colonna) { frmdettaglio->ListView1_ColumnClick(colonna); }
    void mnuhelp_about_Click();
    void mnuhelp_online_Click();
    void Picture1_Click() { frame_prev->alterna_cilindro(); }
    void Timer1_Timer() { frame_prev->Timer1_Timer(); }
    // A play label's caption: a change to a bet arms its blinking.
    void lblgioco_Change(int indice, const QString &testo) { frame_prev->lblgioco_Change(indice, testo); }

    // Whether the flag file "visr" asks for the partial delays.
    static QString percorso_visr();

protected:
    void form_load() override;
    void carica_skin() override;
    void form_unload() override;
    void form_activate() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void crea_controlli();
    void crea_intestazione();
    void crea_inserimento();
    void crea_tabella_boule();
    void crea_riepilogo();
    void crea_comandi();
    void crea_pannelli();
    void crea_menu();
    void intestazione_griglia();
    void aggiorna_conteggio();
    void mostra_boule_scritte(bool ultima_pagina);
    static QString testo_rifiuto(PermanenzaLavoro::Esito esito, const QString &non_fatta, const QString &errore);
    void aggiorna_intestazione();
    void riempi_riga(int riga, const RigaArchivio &r);

    PermanenzaLavoro lavoro_;
    bool occupato_ = false;  // a spin is being recorded or edited

    // Spin edits (form_gruppi_modifica.cpp).
    void crea_menu_modifica();
    // Progressive number of the spin in the selected row; 0 without a selection.
    int posizione_selezionata() const;
    bool modifica_aperta() const { return Frame2->aperta(); }
    void apri_modifica(bool correzione);
    void chiudi_modifica();
    // Takes input from (or gives it back to) everything but the edit frame.
    void blocca_resto(bool blocca);
    bool esegui_modifica(const std::function<PermanenzaLavoro::Esito(QString *, QString *)> &modifica,
                         const QString &non_fatta);
    // The spin the open edit frame works on, fixed when the menu entry was chosen.
    int posizione_modifica_ = 0;
    QList<QPointer<QWidget>> bloccati_;
};

}  // namespace dq
