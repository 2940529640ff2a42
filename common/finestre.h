// Every window of the program exists at most once: it is created the first time
// any code touches it (its load step runs then) and drops its whole state when it
// closes. Finestre owns that rule; Finestra is the base of every window.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace dq {

class Finestra : public QWidget {
    Q_OBJECT
public:
    enum class Tipo {
        Figlia,    // a child of the frame (inside its document area)
        Posseduta  // a separate window owned by the frame
    };

    explicit Finestra(const QString &nome, Tipo tipo = Tipo::Figlia);
    ~Finestra() override;

    const QString &nome() const { return nome_; }
    Tipo tipo() const { return tipo_; }

    // The widget that the desktop shows: the frame's sub-window for a child window,
    // the window itself otherwise. Position, size and visibility act on it.
    QWidget *contenitore();
    void mostra();
    void nascondi();
    bool visibile();
    void imposta_visibile(bool v) { v ? mostra() : nascondi(); }
    // Position and size in twips, as the layouts give them.
    void sposta_twip(int left, int top);
    void ridimensiona_twip(int width, int height);
    int left_twip();
    int top_twip();
    int width_twip();
    int height_twip();
    // Closes the window; its closing step runs and the object is deleted.
    void chiudi();
    // The close under way was asked by the program through chiudi() (a window's
    // own command, the registry, the frame closing), not by the desktop: the
    // window manager's close (Alt+F4) or a plain QWidget::close().
    bool chiusura_da_programma() const { return chiusura_da_programma_; }
    // The menus the frame shows while this window is its active, visible child
    // (none: the frame's own). The registry puts them in the frame's bar.
    virtual QList<QMenu *> menu_barra() { return {}; }
    // Gives the window the look of the frame's current skin: its load step runs
    // it, and a skin change runs it again on every open window.
    virtual void carica_skin() {}

protected:
    // Load step, run once right after creation and registration.
    virtual void form_load() {}
    // Closing step, run once when the window closes.
    virtual void form_unload() {}
    // Each time the window becomes the active child of the frame.
    virtual void form_activate() {}

    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;

private:
    friend class Finestre;
    QString nome_;
    Tipo tipo_;
    QPointer<QMdiSubWindow> sotto_;
    bool chiusa_ = false;
    bool chiusura_da_programma_ = false;
    // Twip values last set, kept while the pixel geometry still matches them
    // (15 twips to a pixel loses the remainder).
    QPoint pos_twip_{-1, -1};
    QSize dim_twip_{-1, -1};
};

class Finestre {
public:
    static Finestre &istanza();

    // The frame: child windows go into its document area, owned windows get it as
    // owner; `menu_propri` fill its menu bar whenever no child window offers its own.
    void imposta_cornice(QMainWindow *cornice, QMdiArea *area, const QList<QMenu *> &menu_propri = {});
    QMainWindow *cornice() const { return cornice_; }
    QMdiArea *area() const { return area_; }

    // The window of type T, created (and its load step run) on first touch.
    template <class T>
    T *get() {
        if (auto *w = trova(T::kNome)) return static_cast<T *>(w);
        auto *w = new T();
        registra(w);
        return w;
    }
    // The window of type T when it is open, else nullptr; never creates it.
    template <class T>
    T *se_aperta() const {
        return static_cast<T *>(trova(T::kNome));
    }

    Finestra *trova(const QString &nome) const;
    // Whether a window of that name is open, visible or hidden (case counts).
    bool caricata(const QString &nome) const;
    // Names of the open windows in the order they were created ("MDIForm1" included).
    QStringList aperte() const;
    void chiudi(const QString &nome);
    // Closes every open window except the named ones.
    void chiudi_tutte_tranne(const QStringList &da_tenere);

    // Registers a window created outside get<T>() (stand-ins in tests).
    void registra_finta(Finestra *w) { registra(w); }
    // The next activation of this child window counts as a new one.
    void dimentica_attiva(QMdiSubWindow *s) {
        if (attiva_ == s) attiva_ = nullptr;
    }

    // The child window whose menus the frame shows: the active child while it is
    // open and visible, else none (the frame shows its own).
    Finestra *finestra_dei_menu() const;
    // Every open window takes the current skin again (a skin change).
    void ricarica_skin();

    // Fills the frame's menu bar by that rule. Runs by itself whenever a child
    // window is activated, shown, hidden or closed.
    void aggiorna_barra_menu();

    // For windows that are not Finestra (the frame): listed by name while alive.
    void registra_esterna(QWidget *w, const QString &nome);

private:
    friend class Finestra;
    void registra(Finestra *w);
    // An owned window: the frame as its parent and the dialog's window type.
    void assicura_proprietario(Finestra *w);
    // Runs the child window's activation step unless it is already the active one.
    void attiva(Finestra *w);
    void rimuovi(QWidget *w);

    struct Voce {
        QString nome;
        QPointer<QWidget> w;
    };
    std::vector<Voce> voci_;
    QPointer<QMainWindow> cornice_;
    QPointer<QMdiArea> area_;
    QList<QPointer<QMenu>> menu_cornice_;
    // The child window activated last: the document area reports it again when
    // the whole program comes back to the front, which is not a new activation.
    QPointer<QMdiSubWindow> attiva_;
};

// form_caricata: whether a window of the given name is loaded.
bool form_caricata(const QString &nome);

}  // namespace dq
