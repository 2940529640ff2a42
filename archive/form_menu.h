// The operating menu: the hub from which every other working window is opened.
// One child window of the frame whose content switches between panels: the
// operating menu, the permanence menu, the archive list and its inner panels.
#pragma once

#include <optional>

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <map>

#include "controlli.h"
#include "finestre.h"
#include "lista_report.h"
#include "permanenza.h"

namespace dq {

class PermanenzaLavoro;

class form_menu : public Finestra {
    Q_OBJECT
public:
    static constexpr const char *kNome = "form_menu";
    form_menu();

    // Panels.
    QFrame *frameMenuOperationnel = nullptr;  // objectName "frameMenuOpérationnel"
    QFrame *frmperm = nullptr;
    QFrame *frmperm2 = nullptr;
    QFrame *frmperm3 = nullptr;
    QFrame *frm_cas = nullptr;
    QFrame *Frameduplica = nullptr;
    QFrame *framemodifca = nullptr;
    QFrame *Frmprg = nullptr;
    QFrame *frameacc = nullptr;
    Forma *Shape1 = nullptr, *Shape2 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr;
    Forma *Shapemodifica = nullptr, *Shapemod = nullptr, *Shapeacc = nullptr;

    // Operating buttons 0, 1, 2, 3, 5, 6 (no 4).
    std::array<QPushButton *, 7> cmdmenuoprationelle{};
    // Permanence buttons 0..10.
    std::array<QPushButton *, 11> cmdperm{};

    piattaforma::ListaReport *ListView1 = nullptr;
    QLabel *lblmsg = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtperm = nullptr;
    QLineEdit *TXTCASINO = nullptr;
    QLineEdit *TXTDATA = nullptr;
    QLineEdit *TXTTAVOLO = nullptr;
    QLineEdit *txtnboules = nullptr;
    QCalendarWidget *MonthView1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblavviso = nullptr;
    // Header editing: boxes by header position (0 name, 1 casino, 2 table, 3 date).
    std::array<QLineEdit *, 4> txtmodifica{};
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    std::array<QPushButton *, 2> cmdmodifica{};

    // Duplicate and rename.
    std::array<QLabel *, 2> lbldup_rin{};
    QLabel *lbloriginale = nullptr;
    QLineEdit *txtduplica = nullptr;
    std::array<QPushButton *, 2> cmdduplica{};
    QLabel *Image1 = nullptr;

    // Merging.
    std::array<QLabel *, 3> Label9{};
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    std::array<QPushButton *, 6> cmdacc{};
    QLineEdit *txtacc = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr, *lbltot = nullptr;
    QFrame *frmprogr = nullptr;
    QProgressBar *ProgressBar2 = nullptr;

    // Menus.
    QMenu *mnufile = nullptr;
    QAction *mnuprog = nullptr;
    QMenu *mnusestine_prob = nullptr;
    std::array<QAction *, 2> mnusestine{};
    QAction *mnuesci = nullptr;
    QMenu *mnuguida = nullptr;
    QAction *muguida1 = nullptr;
    QAction *mnuinfo = nullptr;
    QMenu *mnuSkin0 = nullptr;
    std::array<QAction *, 10> mnuskin{};  // 1..9
    QMenu *menu = nullptr;                // the archive list's pop-up
    QAction *mnumodifica = nullptr, *mnuduplica = nullptr, *mnuRinomina = nullptr, *mnuinvia = nullptr,
            *mnimporta = nullptr, *mnuelimina = nullptr, *mnueliminatutte = nullptr,
            *mnuaccorpamento = nullptr;

    QList<QMenu *> menu_barra() override;

    // Public routines.
    // Gives the current skin to every open window and to the frame.
    static void applica_skin();
    void carica_skin() override;
    void cmdacc_Click(int indice);
    void cmdmenuoprationelle_Click(int indice);
    void cmdperm_Click(int indice);
    void trova_perm();
    // Fills the list with the permanences of another folder (the import list).
    void trova_perm_utility(const QString &cartella);
    // Fills the merge panel's first list with the archive; the second empty.
    void trova_perm2();
    // The merge of the names of List2 into the permanence named in txtacc.
    void accorpamento();
    void ListView1_ColumnClick(int colonna);  // 1-based position
    void ListView1_MouseDown(int pulsante);
    void mnuskin_Click(int voce);
    void mnusestine_Click(int voce);
    void mnuprog_Click();
    void MonthView1_DateClick(const QDate &data);
    static std::optional<QDate> data_nel_campo(const QString &testo);
    // The operating button that loses the focus takes the button face colour again.
    void cmdmenuoprationelle_LostFocus(int indice);

    // Opens the archive's permanence `nome` into background play and closes this
    // window. A permanence that cannot be read is refused with a message naming
    // the file and the line; the archive stays as it was. True when handed over.
    bool apri_perm(const QString &nome);
    // Creates the empty permanence of the entry fields and hands it to background
    // play. An existing name is replaced only after a Yes; a file that cannot be
    // written is reported and nothing is handed over.
    bool salva_perm();
    // Writes a permanence of random spins from the entry fields (same checks as
    // salva_perm). True when the file has been written.
    bool genera_perm();

    // The pop-up's entries and the utilities' buttons.
    void mnumodifica_Click();
    void cmdmodifica_Click(int indice);
    void mnuduplica_Click();
    void mnuRinomina_Click();
    void cmdduplica_Click(int indice);
    void mnuinvia_Click();
    void mnimporta_Click();
    void mnuelimina_Click();
    void mnueliminatutte_Click();
    void mnuaccorpamento_Click();

    // Whether a dispatch button leads to a window that this build has.
    static bool disponibile(int indice);

protected:
    void form_load() override;
    void form_activate() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Hands the permanence to background play and closes this window (last).
    // `nuova`: an empty permanence just created, whose summary stays empty.
    void consegna_a_gioco(PermanenzaLavoro &&lavoro, const QString &avviso, bool nuova);
    void crea_controlli();
    void crea_menu();
    void modo(int indice);
    void indietro();
    void mostra_calendario(QWidget *data);
    // The calendar's date into the box it was opened for.
    void metti_data(const QDate &data);
    void mostra_elenco_archivio();
    void crea_duplica();
    void crea_modifica();
    void crea_accorpamento();
    // The selected row's permanence name, "" when none.
    QString nome_selezionato() const;
    void apri_duplica(bool rinomina);
    // Back from a utility frame to the utility list; `ricarica` fills it again.
    void torna_all_elenco(bool ricarica);
    // Shows a utility frame `top` twips down, in place of the utility list.
    void apri_riquadro(QWidget *riquadro, int top);
    // Tells the archive's outcome of a utility frame; true when the frame may close.
    // A bad name puts the focus back on `campo`.
    bool chiudi_riquadro(int esito, const QString &errore, QWidget *campo, const QString &premessa);
    // Leaves the import list for the archive list in "&Apri" mode.
    void esci_da_importa();
    void importa_perm();
    // Moves names between the merge lists, keeping the total.
    bool sposta_in_accorpamento(QListWidgetItem *voce);
    // Shows the archive's failure with its message; the full disk with its own.
    void mostra_errore(const QString &premessa, int esito, const QString &errore);
    int totale_acc_ = 0;
    // The pop-up's entries that need a selected row are enabled only with one.
    void aggiorna_popup();
    // The name typed and the header of the entry fields.
    QString nome_digitato() const;
    IntestazionePerm intestazione_campi() const;
    int boule_digitate() const;
    // The checks salva_perm and genera_perm share, with their messages: the spin
    // limit, a valid name, the count, and a Yes before an existing permanence is
    // replaced.
    bool controlla_nuova(int quante);
    // The loading panel once `quante` spins have been loaded: the bar restarts
    // every 100 spins, and from the first hundred the notice tells how far it got.
    void mostra_avanzamento(int quante);
};

// Restores the operating-menu layout of form_menu (loading it if needed).
void layout_menu(int modo);

}  // namespace dq
