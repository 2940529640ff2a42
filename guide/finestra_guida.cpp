/*
 * Shows a Markdown guide read from the program's resources in a text browser, beside an index of
 * its level-1 and level-2 headings. Each index row stores the block number of its heading, and
 * choosing a row scrolls the browser to that block. leggi_richiesta opens the guide at a heading
 * named in the "open" file in the program folder, or else at the first row. The skin's stylesheet
 * is applied at construction and again each time porta_avanti brings the window forward.
 */
#include "finestra_guida.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>

#include "file_testo.h"
#include "impostazioni.h"
#include "percorsi.h"

namespace dq::guida {

FinestraGuida::FinestraGuida() {
    setObjectName("FinestraGuida");
    setWindowTitle(QString::fromLatin1(kTitolo));
    resize(980, 720);

    auto *divisore = new QSplitter(this);
    divisore->setObjectName("divisore");
    indice = new QListWidget(divisore);
    indice->setObjectName("indice");
    testo = new QTextBrowser(divisore);
    testo->setObjectName("testo");
    // Clicked links are not followed, so the browser never leaves the guide's text.
    testo->setOpenLinks(false);
    // The skin draws their borders and backgrounds (a framed panel would take the
    // panel colour instead of the text colour).
    indice->setFrameShape(QFrame::NoFrame);
    testo->setFrameShape(QFrame::NoFrame);
    indice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    indice->setTextElideMode(Qt::ElideRight);
    divisore->setStretchFactor(0, 0);
    divisore->setStretchFactor(1, 1);
    divisore->setSizes({270, 710});
    setCentralWidget(divisore);
    centra_sullo_schermo();

    QFile f(QStringLiteral(":/guida/guida.md"));
    // If the resource cannot be opened, the browser stays empty and the index gets no rows.
    if (f.open(QIODevice::ReadOnly)) testo->setMarkdown(QString::fromUtf8(f.readAll()));
    QFont carattere = testo->font();
    carattere.setPointSize(11);
    testo->document()->setDefaultFont(carattere);
    // This must come after setMarkdown, because the index is built from the document's heading
    // blocks.
    riempi_indice();
    connect(indice, &QListWidget::currentRowChanged, this, [this](int riga) {
        // The row is -1 when the list has no current item, for example after clear.
        if (riga >= 0) mostra_sezione(indice->item(riga)->data(Qt::UserRole).toInt());
    });
    applica_skin();
}

void FinestraGuida::riempi_indice() {
    indice->clear();
    for (QTextBlock b = testo->document()->begin(); b.isValid(); b = b.next()) {
        const int livello = b.blockFormat().headingLevel();
        // Only level-1 and level-2 headings are listed, and level-2 entries are indented by four
        // spaces.
        if (livello < 1 || livello > 2) continue;
        auto *voce = new QListWidgetItem((livello == 2 ? QStringLiteral("    ") : QString()) + b.text(), indice);
        // The block number is stored, not the row, because body blocks lie between the headings.
        voce->setData(Qt::UserRole, b.blockNumber());
        if (livello == 1) {
            QFont g = voce->font();
            g.setBold(true);
            voce->setFont(g);
        }
    }
}

void FinestraGuida::mostra_sezione(int numero_blocco) {
    const QTextBlock b = testo->document()->findBlockByNumber(numero_blocco);
    if (!b.isValid()) return;
    QTextCursor c(b);
    testo->setTextCursor(c);
    // Scrolling to the block's top puts the heading at the top of the view, where the cursor alone
    // would only make it visible.
    const qreal alto = testo->document()->documentLayout()->blockBoundingRect(b).top();
    testo->verticalScrollBar()->setValue(int(alto));
}

bool FinestraGuida::vai_a(const QString &titolo) {
    for (int i = 0; i < indice->count(); ++i)
        if (indice->item(i)->text().trimmed().compare(titolo.trimmed(), Qt::CaseInsensitive) == 0) {
            indice->setCurrentRow(i);
            // setCurrentRow emits no change signal when the row is already current, so the scroll
            // is done here as well.
            mostra_sezione(indice->item(i)->data(Qt::UserRole).toInt());
            return true;
        }
    return false;
}

void FinestraGuida::leggi_richiesta() {
    QString nome;
    QFile f(cartella_programma() + "open");
    if (f.open(QIODevice::ReadOnly)) {
        // One record: a quoted text. Only compared with the guide's own headings.
        nome = QString::fromUtf8(f.readLine(512)).trimmed();
        // Example: "\"Regole\"" becomes Regole, while a lone quote mark stays as it is.
        if (nome.size() >= 2 && nome.startsWith('"') && nome.endsWith('"')) nome = nome.mid(1, nome.size() - 2);
    }
    if (nome.isEmpty() || !vai_a(nome)) {
        indice->setCurrentRow(0);
        testo->verticalScrollBar()->setValue(0);
    }
}

void FinestraGuida::applica_skin() {
    const auto voce = leggi_numero(percorso_skn_dat());
    QString foglio;
    // A missing number or a skin pair of 0 sets an empty stylesheet, which removes any earlier
    // skin.
    if (voce && coppia_skin(*voce) != 0) {
        QFile f(file_skin1(*voce));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) foglio = QString::fromUtf8(f.readAll());
    }
    setStyleSheet(foglio);
}

void FinestraGuida::centra_sullo_schermo() {
    QScreen *schermo = screen();
    if (!schermo) return;
    // Within the screen's free area, in the middle: not at its corner over the
    // program's menu bar. A small screen gets a smaller window, with room left
    // for the frame the window manager puts around it.
    const QRect libero = schermo->availableGeometry();
    // Example: a free area of 1280x800 caps the window at 1152x720, so the window stays 980x720.
    resize(size().boundedTo(libero.size() * 0.9));
    QRect r(QPoint(), size());
    r.moveCenter(libero.center());
    move(r.topLeft());
}

bool FinestraGuida::porta_avanti() {
    const bool era_visibile = isVisible();
    applica_skin();
    showNormal();
    raise();
    activateWindow();
    // Tells the caller whether the window was already visible before this call.
    return era_visibile;
}

}  // namespace dq::guida
