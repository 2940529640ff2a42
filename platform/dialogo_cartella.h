// The folder chooser: a title above a tree of folders only, opened on a start
// folder, a status line with the path of the folder under the cursor, "OK" and
// "Annulla". Modal to its owner.
#pragma once

#include <QDialog>
#include <QSet>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTimer;
class QTreeView;

namespace dq::piattaforma {

class DialogoCartella : public QDialog {
    Q_OBJECT
public:
    DialogoCartella(QWidget *padre, const QString &titolo, const QString &iniziale);

    // The folder under the cursor, "" when there is none.
    QString cartella() const;
    // Puts the cursor on a folder, opening the tree down to it; false when it
    // does not exist (the cursor stays where it was).
    bool seleziona(const QString &percorso);

    // True until each folder on the way down to the start folder has been read
    // (the start folder is brought into view again as each arrives) or the user
    // has taken the tree in hand.
    bool segue_iniziale() const;

    // Opens the dialog; the chosen folder, or "" when cancelled.
    static QString scegli(QWidget *padre, const QString &titolo, const QString &iniziale);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void aggiorna_stato();
    void riporta_in_vista();
    // A click, key, wheel or scroll in the tree: the start folder is no longer followed.
    void lascia_all_utente();

    QFileSystemModel *modello_ = nullptr;
    QLabel *lbltitolo_ = nullptr;
    QTreeView *albero_ = nullptr;
    QLabel *lblstato_ = nullptr;
    QPushButton *ok_ = nullptr;
    QTimer *riporta_ = nullptr;
    QSet<QString> percorso_;    // the folders on the way down to the start folder
    QSet<QString> da_leggere_;  // those of them not read yet
};

}  // namespace dq::piattaforma
