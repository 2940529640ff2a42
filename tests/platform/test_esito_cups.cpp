// What CUPS's answers to one job mean: a look at a job just accepted and at
// its printer (what it settles, who cancelled a cancelled job, a job lost with
// its printer), and a document sent only whole.
#include <QBuffer>
#include <QtTest>

#include "esito_cups.h"

using namespace dq::piattaforma;
Q_DECLARE_METATYPE(VistaLavoro)

class TestEsitoCups : public QObject {
    Q_OBJECT
private slots:
    // One look at a job just accepted and at its printer: what it settles and
    // what the player is told. A printer that stops on the job (a jam) is told
    // in its own words; one still working with an error is told once the time
    // for looking is over; a job printed or gone settles it with nothing to say.
    void dopoInvio_statoDelLavoro_data() {
        QTest::addColumn<VistaLavoro>("vista");
        QTest::addColumn<bool>("ultima");
        QTest::addColumn<bool>("decisa");
        // "pausa", "password", "annullata:" and the service's words, "ignota"
        // (a job lost with its printer), "tolta" (one lost with its printer
        // before it started: not printed), an error's words, or nothing
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<int>("chi");  // of a cancelled job: who cancelled it (ChiAnnulla)
        const auto vista = [](ipp_jstate_t lavoro, ipp_pstate_t stampante, const QStringList &motivi,
                              const QString &messaggio = QString(), const QStringList &motivi_lavoro = {}) {
            VistaLavoro v;
            v.letta = true;
            v.stato_lavoro = lavoro;
            v.stato_stampante = stampante;
            v.motivi_stampante = motivi;
            v.messaggio_stampante = messaggio;
            v.motivi_lavoro = motivi_lavoro;
            return v;
        };
        const QStringList inceppata{"media-jam-error", "paused"};
        QTest::newRow("in coda, stampante libera") << vista(IPP_JSTATE_PENDING, IPP_PSTATE_IDLE, {"none"}) << false
                                                   << false << QString() << 0;
        QTest::newRow("in stampa, tempo finito") << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"none"})
                                                 << true << true << QString() << 0;
        QTest::newRow("stampato") << vista(IPP_JSTATE_COMPLETED, IPP_PSTATE_IDLE, {"none"}) << false << true
                                  << QString() << 0;
        QTest::newRow("inceppata sul lavoro")
            << vista(IPP_JSTATE_PENDING, IPP_PSTATE_STOPPED, inceppata, " Paper jam in tray 2 ") << false << true
            << "Paper jam in tray 2" << 0;
        QTest::newRow("inceppata senza parole") << vista(IPP_JSTATE_PENDING, IPP_PSTATE_STOPPED, inceppata) << false
                                                << true << "media-jam-error" << 0;
        QTest::newRow("in pausa") << vista(IPP_JSTATE_PENDING, IPP_PSTATE_STOPPED, {"paused"}) << false << true
                                  << "pausa" << 0;
        QTest::newRow("stampante fermata dopo il lavoro stampato")
            << vista(IPP_JSTATE_COMPLETED, IPP_PSTATE_STOPPED, inceppata, "Paper jam") << false << true << QString()
            << 0;
        QTest::newRow("in stampa con un errore")
            << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"media-jam-error"}, "Paper jam") << false << false
            << QString() << 0;
        QTest::newRow("in stampa con un errore, tempo finito")
            << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"media-jam-error"}, "Paper jam") << true << true
            << "Paper jam" << 0;
        QTest::newRow("in stampa con un avviso, tempo finito")
            << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"media-low-warning"}, "Paper low") << true << true
            << QString() << 0;
        QTest::newRow("trattenuto per la password")
            << vista(IPP_JSTATE_HELD, IPP_PSTATE_IDLE, {"none"}, QString(), {"cups-held-for-authentication"}) << false
            << true << "password" << 0;
        // A backend that gives up the job it is printing: CUPS marks it
        // "processing-to-stop-point", with the time the printer started on
        // it; so it marks a job a person cancels while its printer is still
        // stopping. Named once a later look finds the printer idle; named
        // nobody when the time for looking ends first.
        VistaLavoro annullato = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_IDLE, {"none"}, QString(),
                                      {"processing-to-stop-point"});
        annullato.messaggio_lavoro = QStringLiteral(" Job canceled at printer. ");
        annullato.iniziato = true;
        QTest::newRow("annullato, appena visto") << annullato << false << false << QString() << 0;
        VistaLavoro assestato = annullato;
        assestato.chiuso_prima = true;
        QTest::newRow("annullato dalla stampante")
            << assestato << false << true << "annullata:Job canceled at printer." << 0;
        VistaLavoro passata_oltre = annullato;
        passata_oltre.chiuso_prima = true;
        passata_oltre.stato_stampante = IPP_PSTATE_PROCESSING;
        passata_oltre.altro_in_stampa = true;
        QTest::newRow("annullato dalla stampante, che stampa il lavoro dietro")
            << passata_oltre << false << true << "annullata:Job canceled at printer." << 0;
        VistaLavoro si_ferma = assestato;
        si_ferma.stato_stampante = IPP_PSTATE_PROCESSING;
        si_ferma.messaggio_lavoro = QStringLiteral("Sending data to printer.");
        QTest::newRow("annullato, la stampante si sta fermando") << si_ferma << false << false << QString() << 0;
        QTest::newRow("annullato, la stampante si sta fermando, tempo finito")
            << si_ferma << true << true << "annullata:Sending data to printer." << int(ChiAnnulla::Ignoto);
        VistaLavoro abortito = vista(IPP_JSTATE_ABORTED, IPP_PSTATE_IDLE, {"none"});
        abortito.messaggio_lavoro = QStringLiteral("Job aborted due to backend errors");
        QTest::newRow("interrotto per gli errori del backend")
            << abortito << false << true << "annullata:Job aborted due to backend errors" << 0;
        QTest::newRow("annullato senza parole")
            << vista(IPP_JSTATE_ABORTED, IPP_PSTATE_STOPPED, {"paused"}) << false << true << "annullata:" << 0;
        // Cancelled from the print queue (`cancel`, a desktop's queue window)
        // while it printed: CUPS names the user; before the printer started on
        // it: only a person can have; or said by the device. Whatever the
        // printer last said is not the reason then.
        const int coda = int(ChiAnnulla::Coda), stampante = int(ChiAnnulla::Stampante);
        VistaLavoro dall_utente = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_PROCESSING, {"none"}, QString(),
                                        {"job-canceled-by-user"});
        dall_utente.messaggio_lavoro = QStringLiteral("Printing page 1");
        dall_utente.iniziato = true;
        QTest::newRow("annullato dall'utente dalla coda") << dall_utente << false << true << "annullata:" << coda;
        VistaLavoro dall_amministratore = dall_utente;
        dall_amministratore.motivi_lavoro = {"job-canceled-by-operator"};
        QTest::newRow("annullato dall'amministratore") << dall_amministratore << false << true << "annullata:"
                                                       << coda;
        VistaLavoro in_attesa = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_STOPPED, {"paused"}, QString(),
                                      {"processing-to-stop-point"});
        in_attesa.iniziato = false;
        QTest::newRow("annullato dalla coda prima della stampa") << in_attesa << false << true << "annullata:" << coda;
        VistaLavoro dal_dispositivo = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_IDLE, {"none"}, "Canceled on the panel",
                                            {"job-canceled-at-device"});
        dal_dispositivo.messaggio_lavoro = QStringLiteral("Canceled on the panel");
        QTest::newRow("annullato sul pannello della stampante")
            << dal_dispositivo << false << true << "annullata:Canceled on the panel" << stampante;
        VistaLavoro senza_inizio = assestato;
        senza_inizio.iniziato.reset();
        QTest::newRow("annullato, il servizio non dice da chi")
            << senza_inizio << false << true << "annullata:Job canceled at printer." << int(ChiAnnulla::Ignoto);
        VistaLavoro dimenticato = vista(IPP_JSTATE_PENDING, IPP_PSTATE_IDLE, {"none"});
        dimenticato.lavoro_trovato = false;
        QTest::newRow("lavoro dimenticato dal servizio") << dimenticato << false << true << QString() << 0;
        QTest::newRow("nessuna risposta") << VistaLavoro{} << false << true << QString() << 0;
        // Its printer removed from the service (the job with it): nobody can
        // say whether the job printed, unless the looks before found it not
        // started and none found it started.
        VistaLavoro tolta;
        tolta.letta = true;
        tolta.stampante_trovata = false;
        tolta.lavoro_trovato = false;
        QTest::newRow("stampante tolta dal servizio") << tolta << false << true << "ignota" << 0;
        VistaLavoro tolta_prima = tolta;
        tolta_prima.mai_iniziato = true;
        QTest::newRow("stampante tolta prima di iniziare il lavoro") << tolta_prima << false << true << "tolta" << 0;
    }
    void dopoInvio_statoDelLavoro() {
        QFETCH(VistaLavoro, vista);
        QFETCH(bool, ultima);
        QFETCH(bool, decisa);
        QFETCH(QString, atteso);
        QFETCH(int, chi);
        EsitoInvio e{EsitoInvio::Stato::Accettata, {}, 7};
        QCOMPARE(esito_dopo_invio(vista, ultima, e), decisa);
        const bool annullata = atteso.startsWith("annullata:");
        if (annullata) QCOMPARE(int(e.annullata_da), chi);
        QCOMPARE(e.in_pausa, atteso == "pausa");
        QCOMPARE(e.attende_password, atteso == "password");
        QCOMPARE(e.annullata, annullata);
        QCOMPARE(e.sorte_ignota, atteso == "ignota");
        QCOMPARE(e.tolta_prima_di_iniziare, atteso == "tolta");
        QCOMPARE(e.motivo, annullata ? atteso.mid(10) : QString());
        const bool detto = atteso == "pausa" || atteso == "password" || atteso == "ignota" || atteso == "tolta";
        QCOMPARE(e.errore_stampante, detto || annullata ? QString() : atteso);
    }

    // Who cancelled a job the service reports cancelled or aborted, as one
    // rule over every case: named from the queue where CUPS names a person or
    // the job never started; the printer where CUPS says so, or where a job
    // being printed, found cancelled by an earlier look, has a printer with
    // nothing in hand (its programs ended and no person named); nobody where
    // it settled without saying whether the job started, or after the job was
    // put back in its queue; and not yet while the printer may still be
    // stopping (CUPS names the person only then). A printer that has gone on
    // to the job behind has nothing of this one in hand, as an idle one. On
    // a class (idle all along while its member prints the job and stops on
    // it) only CUPS's words name the printer or a person.
    void chiAnnulla_unaRegolaPerOgniCaso_data() {
        QTest::addColumn<int>("stato");          // job-state
        QTest::addColumn<QString>("motivo");     // job-state-reasons
        QTest::addColumn<int>("iniziato");       // time-at-processing: 1 a time, 0 no value, -1 not told
        QTest::addColumn<int>("stampante");      // printer-state
        QTest::addColumn<bool>("chiuso_prima");  // an earlier look found it cancelled
        QTest::addColumn<bool>("rimesso");       // the last look in its queue found it waiting after its start
        QTest::addColumn<int>("chi");            // ChiAnnulla, or -1: not settled yet
        QTest::addColumn<bool>("altro");         // the printer prints another job of its queue
        QTest::addColumn<bool>("classe");        // sent to a class: printer-state is the class's
        const int C = IPP_JSTATE_CANCELED, A = IPP_JSTATE_ABORTED;
        const int libera = IPP_PSTATE_IDLE, occupata = IPP_PSTATE_PROCESSING, ferma = IPP_PSTATE_STOPPED;
        const int coda = int(ChiAnnulla::Coda), stampante = int(ChiAnnulla::Stampante);
        const int ignoto = int(ChiAnnulla::Ignoto), non_ancora = -1;
        const QString fermata = QStringLiteral("processing-to-stop-point");
        QTest::newRow("utente, stampante che si ferma") << C << "job-canceled-by-user" << 1 << occupata << false
                                                        << false << coda << false << false;
        QTest::newRow("amministratore") << C << "job-canceled-by-operator" << 1 << libera << true << false
                                        << coda << false << false;
        QTest::newRow("utente, lavoro mai iniziato") << C << "job-canceled-by-user" << 0 << libera << false
                                                     << false << coda << false << false;
        QTest::newRow("dal pannello della stampante") << C << "job-canceled-at-device" << 1 << libera << false
                                                      << false << stampante << false << false;
        QTest::newRow("dal dispositivo (CUPS più recenti)") << C << "canceled-at-device" << 1 << libera << false
                                                            << false << stampante << false << false;
        QTest::newRow("interrotto dalla politica d'errore") << A << "none" << 1 << libera << false << false
                                                            << stampante << false << false;
        QTest::newRow("interrotto dal sistema") << C << "aborted-by-system" << 1 << libera << false << false
                                                << stampante << false << false;
        QTest::newRow("in attesa, annullato") << C << fermata << 0 << ferma << false << false << coda << false << false;
        QTest::newRow("in stampa, appena visto annullato") << C << fermata << 1 << libera << false << false
                                                           << non_ancora << false << false;
        QTest::newRow("in stampa, la stampante si sta fermando") << C << fermata << 1 << occupata << true
                                                                 << false << non_ancora << false << false;
        QTest::newRow("in stampa, stampante ferma") << C << fermata << 1 << ferma << true << false
                                                    << non_ancora << false << false;
        QTest::newRow("in stampa (o in coda dietro un altro), stampante libera")
            << C << fermata << 1 << libera << true << false << stampante << false << false;
        QTest::newRow("rimesso in coda, poi annullato") << C << fermata << 1 << libera << true << true << ignoto
                                                        << false << false;
        QTest::newRow("inizio non detto, stampante libera") << C << fermata << -1 << libera << true << false
                                                            << ignoto << false << false;
        QTest::newRow("inizio non detto, la stampante si sta fermando") << C << fermata << -1 << occupata << true
                                                                        << false << non_ancora << false << false;
        // The printer gone on to the job that waited behind this one (it never
        // turns idle): its programs for this one have ended with no person
        // named. A person's cancel is named by then; a job put back in its
        // queue is still nobody's; the first look that finds it cancelled
        // is too early still.
        QTest::newRow("in stampa, la stampante stampa il lavoro dietro") << C << fermata << 1 << occupata << true
                                                                         << false << stampante << true << false;
        QTest::newRow("in stampa, appena visto annullato, la stampante stampa il lavoro dietro")
            << C << fermata << 1 << occupata << false << false << non_ancora << true << false;
        QTest::newRow("utente, la stampante stampa il lavoro dietro") << C << "job-canceled-by-user" << 1 << occupata
                                                                      << true << false << coda << true << false;
        QTest::newRow("rimesso in coda, la stampante stampa un altro lavoro")
            << C << fermata << 1 << occupata << true << true << ignoto << true << false;
        QTest::newRow("inizio non detto, la stampante stampa un altro lavoro")
            << C << fermata << -1 << occupata << true << false << ignoto << true << false;
        // A person's cancel on a class whose member is slow to stop: the class
        // idle from the first look, the job marked as a printer's own cancel
        // is until the member has stopped, then CUPS names the user. The
        // member's own cancel (its backend's cancel status) stays so marked:
        // unnamed, as CUPS 2.4 leaves it.
        QTest::newRow("classe, utente, il membro si sta fermando") << C << fermata << 1 << libera << true << false
                                                                   << non_ancora << false << true;
        QTest::newRow("classe, appena visto annullato") << C << fermata << 1 << libera << false << false
                                                        << non_ancora << false << true;
        QTest::newRow("classe, utente, il membro fermo") << C << "job-canceled-by-user" << 1 << libera << true
                                                         << false << coda << false << true;
        QTest::newRow("classe, lavoro mai iniziato") << C << fermata << 0 << libera << false << false << coda
                                                     << false << true;
        QTest::newRow("classe, dal pannello della stampante") << C << "job-canceled-at-device" << 1 << libera
                                                              << false << false << stampante << false << true;
        QTest::newRow("classe, interrotto dal sistema") << C << "aborted-by-system" << 1 << libera << false << false
                                                        << stampante << false << true;
        QTest::newRow("classe, interrotto") << A << "none" << 1 << libera << false << false << stampante << false
                                            << true;
        QTest::newRow("classe, inizio non detto") << C << fermata << -1 << libera << true << false << non_ancora
                                                  << false << true;
    }
    void chiAnnulla_unaRegolaPerOgniCaso() {
        QFETCH(int, stato);
        QFETCH(QString, motivo);
        QFETCH(int, iniziato);
        QFETCH(int, stampante);
        QFETCH(bool, chiuso_prima);
        QFETCH(bool, rimesso);
        QFETCH(int, chi);
        QFETCH(bool, altro);
        QFETCH(bool, classe);
        VistaLavoro v;
        v.letta = true;
        v.stato_lavoro = ipp_jstate_t(stato);
        v.motivi_lavoro = {motivo};
        if (iniziato >= 0) v.iniziato = iniziato == 1;
        v.stato_stampante = ipp_pstate_t(stampante);
        v.chiuso_prima = chiuso_prima;
        v.rimesso_in_coda = rimesso;
        v.altro_in_stampa = altro;
        v.classe = classe;
        const std::optional<ChiAnnulla> trovato = chi_annulla(v);
        QCOMPARE(trovato ? int(*trovato) : -1, chi);
    }

    // The watch of a job over a sequence of looks, each taken so many ms
    // after the watch began, its limit 15 s: what each look carries to the
    // next (that one found the job cancelled already, that the last one that
    // found it in its queue found it put back there) and when the time for
    // looking is over: the limit, or five seconds past the first look that
    // found the job cancelled, whichever is later; and, its printer removed,
    // whether the looks before found the job never started. Looks are
    // "<ms> <kind>".
    void memoria_sequenzaDiSguardi_data() {
        QTest::addColumn<QString>("sguardi");
        QTest::addColumn<int>("fine");  // the time of the look the watch ends with (-1: none)
        QTest::addColumn<int>("chi");   // who cancelled the job (ChiAnnulla), -1: not cancelled
        // its printer removed: "ignota" (nobody can say whether it printed),
        // "mai iniziato" (not printed); empty: not removed
        QTest::addColumn<QString>("tolta");
        const int coda = int(ChiAnnulla::Coda), stampante = int(ChiAnnulla::Stampante);
        const int ignoto = int(ChiAnnulla::Ignoto), nessuno = -1;
        QTest::newRow("stampato") << "500 in stampa, 1000 stampato" << 1000 << nessuno << QString();
        QTest::newRow("in stampa fino al limite") << "500 in stampa, 14750 in stampa, 15000 in stampa, 15250 in stampa"
                                                  << 15000 << nessuno << QString();
        QTest::newRow("annullato dalla stampante, che resta libera")
            << "500 in stampa, 1000 libera, 1250 libera" << 1250 << stampante << QString();
        QTest::newRow("annullato dalla stampante, che passa al lavoro dietro")
            << "500 in stampa, 1000 dietro, 1250 dietro" << 1250 << stampante << QString();
        QTest::newRow("annullato dalla coda, stampante lenta a fermarsi")
            << "500 in stampa, 1000 si ferma, 1250 si ferma, 2500 utente" << 2500 << coda << QString();
        QTest::newRow("annullato dalla coda presto, detto dopo cinque secondi al più")
            << "2000 si ferma, 6750 si ferma, 8000 utente" << 8000 << coda << QString();
        QTest::newRow("annullato presto, la stampante non si ferma fino al limite")
            << "1000 si ferma, 5000 si ferma, 6250 si ferma, 14750 si ferma, 15000 si ferma"
            << 15000 << ignoto << QString();
        QTest::newRow("annullato dalla coda vicino al limite, detto dopo il limite")
            << "14000 in stampa, 14500 si ferma, 15250 si ferma, 16000 si ferma, 19000 utente"
            << 19000 << coda << QString();
        QTest::newRow("annullato dopo il limite, la stampante non si ferma")
            << "14750 in stampa, 15100 si ferma, 19900 si ferma, 20100 si ferma" << 20100 << ignoto << QString();
        QTest::newRow("rimesso in coda, poi annullato")
            << "500 in stampa, 1000 rimesso, 2000 libera, 2250 libera" << 2250 << ignoto << QString();
        QTest::newRow("rimesso in coda, ripreso, poi annullato dalla stampante")
            << "500 in stampa, 1000 rimesso, 1500 in stampa, 2000 libera, 2250 libera"
            << 2250 << stampante << QString();
        // On a class (idle all along): a person's cancel while the member is
        // slow to stop is told once CUPS names the user; the member's own
        // cancel, which CUPS leaves unnamed, names nobody at the end.
        QTest::newRow("classe, annullato dalla coda, il membro lento a fermarsi")
            << "500 classe in stampa, 1000 classe si ferma, 1250 classe si ferma, 2500 classe utente" << 2500 << coda
            << QString();
        QTest::newRow("classe, annullato dal membro, senza parole di CUPS")
            << "500 classe in stampa, 1000 classe si ferma, 1250 classe si ferma, 14750 classe si ferma, "
               "15000 classe si ferma"
            << 15000 << ignoto << QString();
        // The printer removed from the service: a job every look found
        // waiting, never started, was not printed; one a look found started
        // (even put back in its queue since), or one no look found at all or
        // whose start the service never told, is of unknown fate.
        QTest::newRow("tolta con il lavoro in attesa") << "500 in coda, 750 in coda, 1000 tolta" << 1000 << nessuno
                                                       << "mai iniziato";
        QTest::newRow("tolta con il lavoro in stampa") << "500 in coda, 750 in stampa, 1000 tolta" << 1000 << nessuno
                                                       << "ignota";
        QTest::newRow("tolta con il lavoro rimesso in coda") << "500 in stampa, 750 rimesso, 1000 tolta" << 1000
                                                             << nessuno << "ignota";
        QTest::newRow("tolta al primo sguardo") << "500 tolta" << 500 << nessuno << "ignota";
        QTest::newRow("tolta, l'inizio mai detto") << "500 in coda senza inizio, 1000 tolta" << 1000 << nessuno
                                                   << "ignota";
        // Removed between a look's two requests: the job read cancelled (as
        // by the user who removed the printer), the printer then gone. What
        // that look read of the job counts.
        QTest::newRow("tolta dopo aver letto il lavoro iniziato")
            << "500 in coda, 750 tolta con il lavoro iniziato" << 750 << nessuno << "ignota";
        QTest::newRow("tolta dopo aver letto il lavoro in attesa")
            << "500 in coda, 750 tolta con il lavoro in attesa" << 750 << nessuno << "mai iniziato";
    }
    void memoria_sequenzaDiSguardi() {
        QFETCH(QString, sguardi);
        QFETCH(int, fine);
        QFETCH(int, chi);
        QFETCH(QString, tolta);
        const auto vista = [](ipp_jstate_t lavoro, bool iniziato, ipp_pstate_t stampante, const char *motivo,
                              bool classe = false) {
            VistaLavoro v;
            v.letta = true;
            v.stato_lavoro = lavoro;
            v.iniziato = iniziato;
            v.stato_stampante = stampante;
            v.motivi_lavoro = {QString::fromLatin1(motivo)};
            v.classe = classe;
            return v;
        };
        const char *fermata = "processing-to-stop-point";
        QHash<QString, VistaLavoro> tipi{
            {"in stampa", vista(IPP_JSTATE_PROCESSING, true, IPP_PSTATE_PROCESSING, "job-printing")},
            {"stampato", vista(IPP_JSTATE_COMPLETED, true, IPP_PSTATE_IDLE, "job-completed-successfully")},
            // Held by the printer's error policy, to be tried again.
            {"rimesso", vista(IPP_JSTATE_HELD, true, IPP_PSTATE_IDLE, "resources-are-not-ready")},
            {"si ferma", vista(IPP_JSTATE_CANCELED, true, IPP_PSTATE_PROCESSING, fermata)},
            {"libera", vista(IPP_JSTATE_CANCELED, true, IPP_PSTATE_IDLE, fermata)},
            {"dietro", vista(IPP_JSTATE_CANCELED, true, IPP_PSTATE_PROCESSING, fermata)},
            {"utente", vista(IPP_JSTATE_CANCELED, true, IPP_PSTATE_PROCESSING, "job-canceled-by-user")},
            // Waiting behind another job its printer prints.
            {"in coda", vista(IPP_JSTATE_PENDING, false, IPP_PSTATE_PROCESSING, "none")},
            {"in coda senza inizio", vista(IPP_JSTATE_PENDING, false, IPP_PSTATE_PROCESSING, "none")},
            {"classe in stampa", vista(IPP_JSTATE_PROCESSING, true, IPP_PSTATE_IDLE, "job-printing", true)},
            {"classe si ferma", vista(IPP_JSTATE_CANCELED, true, IPP_PSTATE_IDLE, fermata, true)},
            {"classe utente", vista(IPP_JSTATE_CANCELED, true, IPP_PSTATE_IDLE, "job-canceled-by-user", true)},
            {"tolta", VistaLavoro{}}};
        tipi["dietro"].altro_in_stampa = true;
        tipi["in coda senza inizio"].iniziato.reset();
        tipi["tolta"].letta = true;
        tipi["tolta"].stampante_trovata = false;
        tipi["tolta"].lavoro_trovato = false;
        tipi["tolta con il lavoro iniziato"] = vista(IPP_JSTATE_CANCELED, true, IPP_PSTATE_PROCESSING,
                                                     "job-canceled-by-user");
        tipi["tolta con il lavoro in attesa"] = vista(IPP_JSTATE_CANCELED, false, IPP_PSTATE_PROCESSING,
                                                      "job-canceled-by-user");
        for (const char *t : {"tolta con il lavoro iniziato", "tolta con il lavoro in attesa"})
            tipi[t].stampante_trovata = false;
        MemoriaSorveglianza memoria(15000);
        EsitoInvio e{EsitoInvio::Stato::Accettata, {}, 7};
        int finita = -1;
        for (const QString &sguardo : sguardi.split(QStringLiteral(", "))) {
            const QString tipo = sguardo.section(QLatin1Char(' '), 1);
            QVERIFY2(tipi.contains(tipo), qPrintable(tipo));
            const int ora = sguardo.section(QLatin1Char(' '), 0, 0).toInt();
            if (memoria.esamina(tipi.value(tipo), ora, e)) {
                finita = ora;
                break;
            }
        }
        QCOMPARE(finita, fine);
        QCOMPARE(e.annullata ? int(e.annullata_da) : -1, chi);
        QCOMPARE(e.sorte_ignota ? QString("ignota") : e.tolta_prima_di_iniziare ? QString("mai iniziato") : QString(),
                 tolta);
    }

    // A job's document goes out whole or is not taken as sent: a write the
    // service does not take, a file that reads shorter or longer than it was
    // written, or a seam that stopped waiting, each leave it unsent.
    void mandaDocumento_soloIntero_data() {
        QTest::addColumn<int>("byte");        // in the file
        QTest::addColumn<int>("dimensione");  // as the file was written
        QTest::addColumn<int>("fallisce");    // the write that fails (0: none)
        QTest::addColumn<int>("abbandona");   // the block before which the seam stops waiting (0: never)
        QTest::addColumn<int>("atteso");
        const int intero = int(InvioDocumento::Intero), incompleto = int(InvioDocumento::Incompleto);
        QTest::newRow("tre blocchi, tutti") << 150000 << 150000 << 0 << 0 << intero;
        QTest::newRow("un byte") << 1 << 1 << 0 << 0 << intero;
        QTest::newRow("file più corto di quanto scritto") << 150000 << 150001 << 0 << 0 << incompleto;
        QTest::newRow("file più lungo di quanto scritto") << 150000 << 70000 << 0 << 0 << incompleto;
        QTest::newRow("file vuoto") << 0 << 0 << 0 << 0 << incompleto;
        QTest::newRow("seconda scrittura rifiutata") << 150000 << 150000 << 2 << 0 << incompleto;
        QTest::newRow("ultima scrittura rifiutata") << 150000 << 150000 << 3 << 0 << incompleto;
        QTest::newRow("abbandonato al secondo blocco") << 150000 << 150000 << 0 << 2 << int(InvioDocumento::Abbandonato);
        QTest::newRow("abbandonato dopo l'ultimo blocco") << 150000 << 150000 << 0 << 4 << int(InvioDocumento::Abbandonato);
    }
    void mandaDocumento_soloIntero() {
        QFETCH(int, byte);
        QFETCH(int, dimensione);
        QFETCH(int, fallisce);
        QFETCH(int, abbandona);
        QFETCH(int, atteso);
        QByteArray dati(byte, '\0');
        for (int i = 0; i < byte; ++i) dati[i] = char(i * 7);
        QBuffer file(&dati);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray ricevuti;
        int scritture = 0, domande = 0;
        const InvioDocumento r = manda_documento(
            file, dimensione,
            [&](const QByteArray &blocco) {
                if (++scritture == fallisce) return false;
                ricevuti += blocco;
                return true;
            },
            [&] { return ++domande == abbandona; });
        QCOMPARE(int(r), atteso);
        if (r == InvioDocumento::Intero) QCOMPARE(ricevuti, dati);
    }
};

QTEST_MAIN(TestEsitoCups)
#include "test_esito_cups.moc"
