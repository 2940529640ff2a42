// The operating menu: the hub from which every other working window is opened.
// One child window of the frame whose content switches between panels: the
// operating menu, the permanence menu, the archive list and its inner panels.
#pragma once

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
#include <memory>

#include "controlli.h"
#include "finestre.h"
#include "lista_report.h"
#include "permanenza.h"

namespace dq {

class PermanenzaLavoro;
class CalendarioData;
class MenuOperativo;
class PannelloCaricamento;
class PannelloDuplica;
class PannelloImportExport;
class PannelloNuova;
class PannelloTestata;
class PannelloUnione;
class RitornoMenu;

class form_menu : public Finestra {
    Q_OBJECT
public:
    static constexpr const char *kNome = "form_menu";
    form_menu();
    ~form_menu() override;

    // Panels. The utility panels and the entry panel are classes of their own
    // that own their controls; the window shows them in place of the list.
    QFrame *frameMenuOperationnel = nullptr;  // objectName "frameMenuOpérationnel"
    QFrame *frmperm = nullptr;
    QFrame *frmperm2 = nullptr;
    PannelloNuova *nuova = nullptr;           // objectName "frmperm3"
    PannelloDuplica *duplica = nullptr;       // objectName "Frameduplica"
    PannelloTestata *testata = nullptr;       // objectName "framemodifca"
    PannelloUnione *unione = nullptr;         // objectName "frameacc"
    PannelloImportExport *import_export = nullptr;
    PannelloCaricamento *caricamento = nullptr;  // objectName "Frmprg"
    CalendarioData *calendario = nullptr;        // the date boxes' "..."
    MenuOperativo *barra = nullptr;              // the menus in the frame's bar
    Forma *Shape1 = nullptr, *Shape2 = nullptr, *Shape4 = nullptr;

    // Operating buttons 0, 1, 2, 3, 5, 6 (no 4).
    std::array<QPushButton *, 7> cmdmenuoprationelle{};
    // Permanence buttons 0..10 (5 to 8 stand in the entry panel, 9 in the header panel).
    std::array<QPushButton *, 11> cmdperm{};

    piattaforma::ListaReport *ListView1 = nullptr;
    QLabel *lblmsg = nullptr;

    // Shortcuts to controls the panels own, under the names the window's callers
    // and tests reach them by.
    QFrame *frmperm3 = nullptr, *frm_cas = nullptr, *Frameduplica = nullptr, *framemodifca = nullptr,
           *frameacc = nullptr;
    QFrame *Frmprg = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblavviso = nullptr;
    QCalendarWidget *MonthView1 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *txtperm = nullptr;
    QLineEdit *TXTCASINO = nullptr;
    QLineEdit *TXTDATA = nullptr;
    QLineEdit *TXTTAVOLO = nullptr;
    QLineEdit *txtnboules = nullptr;
    // Header editing: boxes by header position (0 name, 1 casino, 2 table, 3 date).
    std::array<QLineEdit *, 4> txtmodifica{};
    std::array<QPushButton *, 2> cmdmodifica{};
    // Duplicate and rename.
    std::array<QLabel *, 2> lbldup_rin{};
    QLabel *lbloriginale = nullptr;
    QLineEdit *txtduplica = nullptr;
    std::array<QPushButton *, 2> cmdduplica{};
    // Merging.
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    std::array<QPushButton *, 6> cmdacc{};
    QLineEdit *txtacc = nullptr;
    QLabel *lbltot = nullptr;
    QFrame *frmprogr = nullptr;

    // Shortcuts to the bar's menus (`barra` owns them).
    QMenu *mnufile = nullptr;
    QAction *mnuprog = nullptr;
    std::array<QAction *, 2> mnusestine{};
    QAction *muguida1 = nullptr;
    QAction *mnuinfo = nullptr;
    std::array<QAction *, 10> mnuskin{};  // 1..9

    QMenu *menu = nullptr;  // the archive list's pop-up
    QAction *mnumodifica = nullptr, *mnuduplica = nullptr, *mnuRinomina = nullptr, *mnuinvia = nullptr,
            *mnimporta = nullptr, *mnuelimina = nullptr, *mnueliminatutte = nullptr,
            *mnuaccorpamento = nullptr;

    QList<QMenu *> menu_barra() override;

    // Public routines.
    // Gives the current skin to every open window and to the frame.
    static void applica_skin();
    void carica_skin() override;
    void cmdacc_Click(int indice);
    // The menu given back by the window that took its place: shown, its lists
    // as the archive is now, in the order and with the row they showed, the
    // focus in the list on show or on the button that opened the window.
    void torna();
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
    // The list's pop-up at `dove` (screen): from the right button and from the
    // keyboard alike, never in the import list.
    void apri_popup(const QPoint &dove);
    void mnuskin_Click(int voce);
    void mnusestine_Click(int voce);
    void mnuprog_Click();
    void MonthView1_DateClick(const QDate &data);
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

protected:
    void form_load() override;
    void form_activate() override;
    // Shown again (after the table, the chooser, statistics, the progression
    // editor): the lists on show follow the archive as it is now.
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Hands the permanence to background play and closes this window (last).
    // `nuova`: an empty permanence just created, whose summary stays empty.
    void consegna_a_gioco(PermanenzaLavoro &&lavoro, const QString &avviso, bool nuova);
    void crea_controlli();
    // The way back to the menu and the lists' refresh, over the panels made.
    void crea_ritorno();
    // A permanence button: cmdperm[indice], into `padre`.
    QPushButton *bottone_perm(QWidget *padre, int indice, const QString &testo);
    void crea_elenco();
    // The panels' controls under the window's names.
    void collega_pannelli();
    void crea_menu();
    void modo(int indice);
    // The calendar's date into the box it was opened for.
    void metti_data(const QDate &data);
    // The selected row's permanence name, "" when none.
    QString nome_selezionato() const;
    void apri_duplica(bool rinomina);
    // Shows a utility frame `top` twips down, in place of the utility list.
    void apri_riquadro(QWidget *riquadro, int top);
    void importa_perm();
    // The pop-up's entries that need a selected row are enabled only with one.
    void aggiorna_popup();
    // The way back to the menu and the lists' refresh.
    std::unique_ptr<RitornoMenu> ritorno_;
};

// Restores the operating-menu layout of form_menu (loading it if needed).
void layout_menu(int modo);

}  // namespace dq
