/*
 * Builds the folder chooser over a QFileSystemModel that lists folders only, and keeps the start
 * folder in view while the model reads folders in the background. The constructor selects the
 * start folder and stores the folders above it in percorso_ and da_leggere_. Each directoryLoaded
 * for one of them, and each layoutChanged, restarts a zero-delay single-shot timer whose timeout
 * opens and re-centres the current row. Any press, wheel, key or scroll-bar action in the tree
 * clears both sets and stops the timer, which ends the following. The status label and the OK
 * button follow the current row.
 */
#include "dialogo_cartella.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace dq::piattaforma {

DialogoCartella::DialogoCartella(QWidget *padre, const QString &titolo, const QString &iniziale)
    : QDialog(padre) {
    setObjectName("DialogoCartella");
    setWindowTitle(QStringLiteral("Cerca cartella"));
    setModal(true);
    resize(420, 440);

    lbltitolo_ = new QLabel(titolo, this);
    lbltitolo_->setObjectName("lbltitolo");
    lbltitolo_->setWordWrap(true);

    modello_ = new QFileSystemModel(this);
    modello_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // Reading starts at the file-system root, so index() below can reach any folder.
    modello_->setRootPath(QDir::rootPath());
    albero_ = new QTreeView(this);
    albero_->setObjectName("albero");
    albero_->setModel(modello_);
    albero_->setHeaderHidden(true);
    // Only the name column stays visible.
    for (int c = 1; c < modello_->columnCount(); ++c) albero_->hideColumn(c);
    albero_->setSelectionMode(QAbstractItemView::SingleSelection);

    lblstato_ = new QLabel(this);
    lblstato_->setObjectName("lblstato");
    lblstato_->setWordWrap(true);
    lblstato_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName("cmdok");
    ok_->setDefault(true);
    auto *annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName("cmdannulla");
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);

    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(annulla);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lbltitolo_);
    l->addWidget(albero_, 1);
    l->addWidget(lblstato_);
    l->addLayout(pulsanti);

    connect(albero_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DialogoCartella::aggiorna_stato);
    // The tree's folders are read in the background (and read again when they
    // change), and each one that arrives can move the start folder's row: as a
    // folder on the way down to it is read, the path is opened and the start
    // folder brought into view again, until the user takes the tree in hand.
    riporta_ = new QTimer(this);
    riporta_->setSingleShot(true);
    // A zero interval on a single-shot timer merges several loads that arrive in one pass into one
    // re-centring at the next pass of the event loop; start() on an active timer restarts it.
    riporta_->setInterval(0);
    connect(riporta_, &QTimer::timeout, this, &DialogoCartella::riporta_in_vista);
    connect(modello_, &QFileSystemModel::directoryLoaded, this, [this](const QString &percorso) {
        // Folders off the way down to the start folder leave the view where it is.
        if (!percorso_.contains(percorso)) return;
        da_leggere_.remove(percorso);
        riporta_->start();
    });
    // The model sorts what it has read a moment later, and that moves rows too.
    connect(modello_, &QAbstractItemModel::layoutChanged, this, [this] {
        // After lascia_all_utente the set is empty, so later sorting no longer moves the view.
        if (!percorso_.isEmpty()) riporta_->start();
    });
    albero_->installEventFilter(this);
    // Mouse and wheel events reach the viewport and keys reach the tree itself, hence a filter on
    // both.
    albero_->viewport()->installEventFilter(this);
    connect(albero_->verticalScrollBar(), &QScrollBar::actionTriggered, this, &DialogoCartella::lascia_all_utente);
    connect(albero_->horizontalScrollBar(), &QScrollBar::actionTriggered, this, &DialogoCartella::lascia_all_utente);
    // A start folder that does not exist leaves the tree on its own default.
    if (seleziona(iniziale))
        for (QModelIndex p = albero_->currentIndex().parent(); p.isValid(); p = p.parent())
            percorso_.insert(modello_->filePath(p));
    // When the start folder does not exist both sets stay empty, so segue_iniziale() is false from
    // the start.
    da_leggere_ = percorso_;
    aggiorna_stato();
}

bool DialogoCartella::seleziona(const QString &percorso) {
    const QFileInfo info(percorso);
    if (percorso.isEmpty() || !info.isDir()) return false;
    const QModelIndex indice = modello_->index(info.absoluteFilePath());
    if (!indice.isValid()) return false;
    // setCurrentIndex does not open the folders above the row, so they are expanded first.
    for (QModelIndex p = indice.parent(); p.isValid(); p = p.parent()) albero_->expand(p);
    albero_->setCurrentIndex(indice);
    albero_->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    return true;
}

bool DialogoCartella::segue_iniziale() const { return !da_leggere_.isEmpty() || riporta_->isActive(); }

void DialogoCartella::lascia_all_utente() {
    percorso_.clear();
    da_leggere_.clear();
    riporta_->stop();
}

bool DialogoCartella::eventFilter(QObject *o, QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress: lascia_all_utente(); break;
    default: break;
    }
    // Events are never consumed here: the tree still handles every click, key and wheel.
    return QDialog::eventFilter(o, e);
}

void DialogoCartella::riporta_in_vista() {
    const QModelIndex i = albero_->currentIndex();
    if (!i.isValid()) return;
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) albero_->expand(p);
    albero_->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

QString DialogoCartella::cartella() const {
    const QModelIndex i = albero_->currentIndex();
    // An invalid row gives "", which disables OK in aggiorna_stato.
    return i.isValid() ? QDir::toNativeSeparators(modello_->filePath(i)) : QString();
}

void DialogoCartella::aggiorna_stato() {
    const QString c = cartella();
    lblstato_->setText(c);
    ok_->setEnabled(!c.isEmpty());
}

QString DialogoCartella::scegli(QWidget *padre, const QString &titolo, const QString &iniziale) {
    DialogoCartella d(padre, titolo, iniziale);
    // The chosen folder is read after exec returns and before the dialog on the stack is
    // destroyed.
    return d.exec() == QDialog::Accepted ? d.cartella() : QString();
}

}  // namespace dq::piattaforma
