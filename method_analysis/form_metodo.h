// Method analysis ("Metodi di Gioco"): the user chooses a permanence of the
// archive and back-tests one of the four play methods over it. The window shows
// what the last back-test left (RisultatiMetodo): the per-spin tabulation one
// page of 22 rows at a time, the wins by coup and the four totals.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <optional>

#include "analisi_metodo.h"
#include "con_progressioni.h"
#include "controlli.h"
#include "finestre.h"
#include "griglia.h"
#include "lista_report.h"
#include "progressioni.h"

namespace dq {

class form_metodo : public Finestra, public ConProgressioni {
    Q_OBJECT
public:
    static constexpr const char *kNome = "form_metodo";
    form_metodo();

    // Chooser button: the blinking frame, its label and the button behind it.
    QFrame *Frame3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command1 = nullptr;
    // The permanence chosen.
    QFrame *Frame4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblnome = nullptr;
    // "&Modifica Progressione".
    QFrame *Frame13 = nullptr;
    QLabel *Label12 = nullptr;
    // Title of the method shown.
    QFrame *Frame5 = nullptr;
    QLabel *lbltitolo = nullptr;
    // The tabulation, one page at a time.
    piattaforma::Griglia *MSFlexGrid1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    // Totals and the wins list (0); the permanence chooser list (1).
    QFrame *Frame7 = nullptr;
    QLabel *Label8 = nullptr, *lbltot = nullptr;
    QLabel *Label1 = nullptr, *lblserie = nullptr;
    std::array<QLabel *, 2> lblvinti{};
    QLabel *Label7 = nullptr, *lblesp = nullptr;
    std::array<piattaforma::ListaReport *, 2> ListView1{};
    // Method buttons.
    QFrame *Frame2 = nullptr;
    QPushButton *Command6 = nullptr;  // "&1 Applicazione", red/black
    QPushButton *Command7 = nullptr;  // "&2 Applicazione", manque/passe
    QPushButton *Command8 = nullptr;  // "&3 Applicazione", even/odd
    QPushButton *Command2 = nullptr;  // "&4 Applicazione", sectors
    QPushButton *cmdstampa = nullptr;
    QPushButton *Cmd_esci = nullptr;
    // The chooser panel and the busy panel.
    QFrame *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Frame8 = nullptr;
    QLabel *Label10 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // Blinks Frame3 until a permanence is chosen.
    QTimer Timer1;

    // The window's own progressions, loaded when it opens and when the editor
    // confirms new stakes.
    Progressioni progressioni;

    // What the last back-test left; nothing before the first one.
    const std::optional<RisultatiMetodo> &risultati() const { return risultati_; }
    // Whether the grid shows the results (a choice of permanence hides them).
    bool risultati_in_mostra() const { return in_mostra_; }
    // Whether a back-test is running.
    bool occupato() const { return occupato_; }
    // Back colour of Frame3 now (design BGR).
    std::uint32_t colore_frame3() const { return colore_frame3_; }

    // Public routines.
    void caricagriglia(int start);
    void controllo_progressione() override;
    void calcolo_incremento();

    // Handlers.
    void Frame3_Click();
    void ListView1_Click();
    void ListView1_ColumnClick(int colonna);  // 1-based
    void ListView1_KeyDown(int tasto);
    void Timer1_Timer();
    void VScroll1_Change();
    void Command6_Click() { esegui(MetodoAnalisi::RossoNero); }
    void Command7_Click() { esegui(MetodoAnalisi::ManquePasse); }
    void Command8_Click() { esegui(MetodoAnalisi::PariDispari); }
    void Command2_Click() { esegui(MetodoAnalisi::Sestine); }
    void Frame13_Click();
    void Cmd_esci_Click();
    void cmdstampa_Click();

protected:
    void form_load() override;
    void carica_skin() override;
    void form_unload() override;
    void form_activate() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void crea_controlli();
    void crea_tabulato(const QFont &grassetto);
    void crea_comandi(const QFont &grassetto);
    void colora_pannello(QFrame *pannello, std::uint32_t sfondo, std::uint32_t testo);
    void imposta_colore_frame3(std::uint32_t bgr);
    void intestazione_griglia();
    void adatta_testi();
    void adatta_lista();
    void svuota_risultati_in_mostra();
    void mostra_risultati();
    // Runs one back-test over the chosen permanence; the whole file is read and
    // checked first, so that an unreadable one leaves the results on show.
    void esegui(MetodoAnalisi metodo);
    // Takes (or gives back) what must not be used while a back-test runs.
    void blocca_comandi(bool blocca);

    std::optional<RisultatiMetodo> risultati_;
    bool in_mostra_ = false;
    bool occupato_ = false;
    std::uint32_t colore_frame3_ = 0;
};

}  // namespace dq
