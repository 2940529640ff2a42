// The window of the guide program: the user guide with its index.
#pragma once

#include <QListWidget>
#include <QMainWindow>
#include <QTextBrowser>

namespace dq::guida {

class FinestraGuida : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *kTitolo = "Guida Rapida";
    FinestraGuida();

    QListWidget *indice = nullptr;
    QTextBrowser *testo = nullptr;

    // Gives the window the look of the skin chosen in the program ("skin/skn.dat"
    // beside the guide); the guide's own look when there is none.
    void applica_skin();
    // Shows the section whose heading is `titolo`; false when there is none.
    bool vai_a(const QString &titolo);
    // Reads the hand-over file "open" beside the guide and shows the section it
    // names, or the start of the guide.
    void leggi_richiesta();
    // Brings the window forward in its normal size; true when it was visible.
    bool porta_avanti();

private:
    void centra_sullo_schermo();
    void riempi_indice();
    void mostra_sezione(int numero_blocco);
};

}  // namespace dq::guida
