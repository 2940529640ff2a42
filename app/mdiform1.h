// The frame window: holds every working window, its toolbar of pictures, the
// File / Guida / Grafica menus and the two skins.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <array>
#include <functional>

#include "barra_avvisi.h"
#include "controlli.h"
#include "impostazioni.h"
#include "servizi_cornice.h"
#include "skin.h"

namespace dq {

class MDIForm1 : public QMainWindow, public ServiziCornice {
    Q_OBJECT
public:
    // The frame, created with its load step on first touch.
    static MDIForm1 *carica();
    // The frame when it exists, else nullptr.
    static MDIForm1 *istanza();
    // How the program ends; tests replace it.
    static std::function<void()> termina;

    ~MDIForm1() override;

    piattaforma::Skin Skin1;  // working windows
    piattaforma::Skin Skin2;  // the frame and its toolbar

    QMdiArea *area = nullptr;
    QWidget *Toolbar1 = nullptr;
    std::array<Immagine *, 9> Image1{};  // no index 5
    Forma *Shape1 = nullptr;
    QWidget *Picture1 = nullptr;
    QWidget *Picture2 = nullptr;
    // The messages that come by themselves (what the watch of a print finds).
    piattaforma::BarraAvvisi *barra_avvisi = nullptr;

    QMenu *mnufile = nullptr;
    QAction *mnuprog = nullptr;
    QAction *mnuexit = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelp_online = nullptr;
    QAction *mnuHelp_About = nullptr;
    QMenu *mnuskin0 = nullptr;
    std::array<QAction *, 10> mnuSkin{};  // 1..9

    // The last error of the load step, as reported at its end.
    const ErroreCarico &errore_carico() const { return errore_; }

    // Public routines other windows call.
    void carica_skin();
    void mnuexit_Click();
    // Ends the program: once the event under way has been handled (the click
    // that asked it included) and no handler waits in a loop of its own, the
    // frame closes every window and itself, then the program ends. Every way
    // out comes here, the frame's own close (close box, Alt+F4) included.
    void esci();
    void mnuhelp_about_Click();
    void mnuhelp_online_Click();
    void mnuprog_Click();
    void mnuskin_Click(int voce);
    void Image1_Click(int indice);

    // What the windows below need of the frame (installed by carica()).
    QWidget *finestra_cornice() override { return this; }
    void mostra_barre(bool visibili) override;
    void mostra_barra_strumenti() override { Toolbar1->show(); }
    void apri_progressioni() override { mnuprog_Click(); }
    // Shows the operating menu, creating it when it is not open, with the
    // focus where the player goes on in the panel on show.
    void mostra_menu_operativo() override;

    // What the Guida and Info entries of every window call: the guide launcher and
    // the About box. Tests may stand in for them; an entry without one stays disabled.
    struct Collegamenti {
        std::function<void()> guida;                // the guide
        std::function<void(bool)> info;             // the About box, modal or not
    };
    static Collegamenti &collegamenti();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    MDIForm1();
    void crea_controlli();
    void MDIForm_Load();
    void Image1_MouseMove(int indice);
    void menu_barra_apri_permanenza();
    void menu_barra_utility();
    void aggiorna_abilitazioni();
    void fine();

    ErroreCarico errore_;
    // The frame is closing its windows: none of them brings the menu back.
    bool in_chiusura_ = false;
    // The end has been asked and waits for the event loop; it is under way.
    bool fine_chiesta_ = false;
    bool fine_in_corso_ = false;
};

}  // namespace dq
