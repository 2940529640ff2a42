// Statistical research ("Ricerche Statistiche"): for one permanence the header,
// and for the 24 chances the current delay, the hits and the historical delay,
// coloured by the bands of each chance; a chooser of the archive's permanences,
// the buttons of the seven families of multiple chances, the balance check and
// the way back to the window that opened it (the operating menu, background
// play or the table).
//
// The permanence is found by its file. A pass that cannot read it (gone since
// it was listed, a damaged record, a spin outside 0..36) is reported with the
// file and the line, and what the window shows stays as it was.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <optional>

#include "analisi_stat.h"
#include "controlli.h"
#include "finestre.h"
#include "lista_report.h"
#include "permanenza.h"

namespace dq {

class form_stat : public Finestra {
    Q_OBJECT
public:
    static constexpr const char *kNome = "form_stat";
    form_stat();

    // Permanence block.
    QFrame *Frame1 = nullptr;
    QLabel *Image1 = nullptr;
    std::array<QLabel *, 5> lblperm{};  // name, casino, date, table, spins analysed

    // The three tables of the 24 chances.
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    std::array<QLabel *, kChances> lblnome{};
    std::array<QLabel *, kChances> lblritardo{};
    std::array<QLabel *, kChances> lblfreq{};
    std::array<QLabel *, kChances> lblritst{};

    // Family buttons.
    QFrame *Frame4 = nullptr;
    QLabel *Label14 = nullptr;
    std::array<QPushButton *, kFamiglie> Command1{};

    // Chooser and its list pop-up.
    QFrame *Frame5 = nullptr;
    QLabel *Label15 = nullptr;
    QPushButton *Command2 = nullptr;
    QFrame *Frame6 = nullptr;
    QLabel *Label2_2 = nullptr;
    piattaforma::ListaReport *ListView1 = nullptr;
    QTimer Timer1;

    // Balance panel.
    QFrame *Frame7 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *lblverifica = nullptr;
    QPushButton *Command4 = nullptr;

    QPushButton *Command6 = nullptr;  // "Stampa T&abulato"
    QPushButton *Command3 = nullptr;  // "&Verifica Equilibrio Durireva"
    QPushButton *Command7 = nullptr;  // "&Esci" or "Simulazion&e"

    Forma *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr,
          *Shape6 = nullptr;

    // Hand-over from background play: the working permanence's file and the
    // name it shows; the chooser is hidden. A permanence that cannot be read is
    // reported and this window closes, leaving background play as it was.
    bool consegna_da_gioco(const QString &percorso, const QString &nome);
    // Hand-over from the table: the game's permanence file and header, and the
    // spins played so far as the limit (0: statistics over no spins). The exit
    // returns to the table. On a failure the window closes and the table comes back.
    bool consegna_da_tavolo(const QString &percorso, const IntestazionePerm &h, int spin_giocate);

    // The pass over the permanence shown, up to the limit. A failure is reported
    // and changes nothing. True when the figures were shown.
    bool analizza();

    // What the window works on: the file, the limit and the last figures.
    const QString &percorso() const { return percorso_; }
    const LimiteSpin &limite() const { return limite_; }
    bool modo_tavolo() const { return modo_tavolo_; }

    // Handlers.
    void Frame5_Click();
    void ListView1_Click();
    void ListView1_KeyDown(int tasto);
    void ListView1_ColumnClick(int colonna);  // 1-based
    void Timer1_Timer();
    void Command1_Click(int indice);
    void Command3_Click();
    void Command6_Click();  // the printed report (form_stat_stampa.cpp)
    void Command4_Click();
    void Command7_Click();

    // Gives the focus to the statistics window the user sees (this one, or the
    // multiple-chance window while this one is hidden behind it).
    static void prendi_fuoco();

protected:
    void form_load() override;
    void carica_skin() override;
    void adatta_lista();
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void crea_controlli();
    void crea_tabella(QFrame *padre, const QString &titolo, const QString &nome_titolo, int titolo_left,
                      int titolo_top, int titolo_width, int intestazione_top, const std::array<int, 4> &lefts,
                      const std::array<int, 4> &widths, int da, int a);
    // Reads `percorso` up to `limite`: the figures, or nothing after a message.
    std::optional<StatisticheStat> passata(const QString &percorso, const LimiteSpin &limite);
    void mostra_statistiche(const StatisticheStat &s);
    void colora_scelta(std::uint32_t bgr);
    void chiudi_elenco();
    // Focus rule while background play is open.
    void riprendi_fuoco(QWidget *attivata);

    QString percorso_;
    LimiteSpin limite_;
    bool modo_tavolo_ = false;
};

}  // namespace dq
