// The simulation chooser "Simulazione Gioco" (Form_gioco): the way into every
// simulated game. A new game with random spins under a typed name, the
// continuation of a saved game, or the replay of a real permanence of the
// archive; it hands the choice to the table window and closes itself.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "controlli.h"
#include "decisione_file.h"
#include "finestre.h"
#include "lista_report.h"

namespace dq {

// The maker's web site. No address is known for it: the button stays disabled
// while this is empty.
inline const QString kSitoInternet;

class Form_gioco : public Finestra {
    Q_OBJECT
public:
    static constexpr const char *kNome = "Form_gioco";
    Form_gioco();

    QPushButton *cmdnuova = nullptr;
    QPushButton *cmdcontinua = nullptr;  // its Tag: "ok" while the list shows saved games
    QPushButton *cmdreale = nullptr;
    std::array<QPushButton *, 6> cmdindietro{};
    std::array<QPushButton *, 2> cmdConferma{};
    QFrame *frmnuova = nullptr;
    QFrame *frmapri = nullptr;
    Forma *shapenuova = nullptr;
    Forma *Shapeapri = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    piattaforma::ListaReport *ListView1 = nullptr;

    void layout(int modo);
    void trova_perm();
    bool controllo_perm();
    // Whether the list shows the saved games.
    bool elenco_salvate() const;

    void cmdnuova_Click();
    void cmdcontinua_Click();
    void cmdreale_Click();
    void cmdindietro_Click(int indice);
    void cmdConferma_Click(int indice);
    void ListView1_ColumnClick(int colonna);  // 0-based

protected:
    void form_load() override;
    void carica_skin() override;

private:
    void crea_controlli();
    // Whether a game can be played under `nome`; when not, says why and gives
    // `campo` the focus.
    bool nome_ammesso(const QString &nome, QWidget *campo);
    // Loads the table, starts the game and shows it with the player's
    // answers so far; on failure the table goes and the operating menu comes
    // back. The chooser closes either way. `modo`: 2 a new name, 3 the list.
    void consegna(const QString &nome, int modo);
    // Puts to the player the questions the files under `nome` raise before
    // the game `percorso` starts, gathering the answers in risposte_; false
    // when an answer ends it (nothing changed).
    bool chiedi_prima(Percorso percorso, const QString &nome);
    Risposte risposte_;
    void torna_al_menu();
};

}  // namespace dq
