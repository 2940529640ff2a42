/*
 * Keeps the program-wide folders and the sixain setting in file-local variables; the accessors
 * return references, so one assignment is seen by every reader.
 */
#include "percorsi.h"

#include <QCoreApplication>

namespace dq {

namespace {
QString g_cartella;
QString g_permanenze;
QString g_sfx;
int g_prob_sestine = 5;

QString con_barra(QString c) {
    if (!c.endsWith('/')) c += '/';
    return c;
}
}  // namespace

QString cartella_programma() {
    // Filled lazily once an application object exists; a value set through
    // imposta_cartella_programma is never empty, so it is never replaced.
    if (g_cartella.isEmpty() && QCoreApplication::instance())
        g_cartella = con_barra(QCoreApplication::applicationDirPath());
    return g_cartella;
}

void imposta_cartella_programma(const QString &cartella) { g_cartella = con_barra(cartella); }

QString &percorso_permanenze() { return g_permanenze; }
QString &percorso_sfx() { return g_sfx; }
int &prob_sestine() { return g_prob_sestine; }

QString percorso_permanenza(const QString &nome) { return percorso_permanenze() + nome + ".prm"; }

}  // namespace dq
