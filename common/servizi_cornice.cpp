/*
 * Holds the one pointer the frame installs; both accessors return null while none is installed.
 */
#include "servizi_cornice.h"

namespace dq {

namespace {
ServiziCornice *g_servizi = nullptr;
}

void imposta_servizi_cornice(ServiziCornice *servizi) { g_servizi = servizi; }

ServiziCornice *servizi_cornice() { return g_servizi; }

QWidget *finestra_cornice() { return g_servizi ? g_servizi->finestra_cornice() : nullptr; }

}  // namespace dq
