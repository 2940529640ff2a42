// The predictions panel: the four methods in their order, their texts, the
// total, the labels that turn to a bet and the number under the yellow circle.
#include "calcolo_gioco.h"

#include <QtTest>

using namespace dq;

namespace {

// The Italian locale writes a decimal comma, which the stake-text rows compare against the C
// locale's point.
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

// Joins a row's four texts in order puntata, colpo_precedente, gioco, cassa with '|'. One string
// then checks a whole panel row, as in "+2|+1|Passe|-1".
QString riga(const TestiMetodo &t) {
    return QStringList{t.puntata, t.colpo_precedente, t.gioco, t.cassa}.join('|');
}

// One character per method in panel order, '1' where it proposes a bet. For example, "0101" means
// the second and fourth methods propose.
QString proposte(const Previsioni &p) {
    QString s;
    for (bool b : p.proposte) s += b ? '1' : '0';
    return s;
}

// Seven pairs 2, 6 followed by 2, 2, 8, 9, 1, 3, 8 make 21 spins. With them the fourth method
// proposes the numbers 2, 4, 15, 19, 21, 32.
QList<int> innesco_settore() {
    QList<int> b;
    for (int k = 0; k < 7; ++k) b << 2 << 6;
    b << 2 << 2 << 8 << 9 << 1 << 3 << 8;
    return b;
}

}  // namespace

class TestCalcoloGioco : public QObject {
    Q_OBJECT
private slots:
    void pannello_data();
    void pannello();
    void tipoSestina_data();
    void tipoSestina();
    void puntataPerNumero_data();
    void puntataPerNumero();
    void puntataPerNumero_progressionePredefinita();
};

void TestCalcoloGioco::pannello_data() {
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<QString>("rosso_nero");
    QTest::addColumn<QString>("manque_passe");
    QTest::addColumn<QString>("pari_dispari");
    QTest::addColumn<QString>("sestina");
    QTest::addColumn<QString>("totale");
    QTest::addColumn<QString>("proposte");
    // -1 stands for an empty ultimo_numero, so a last spin of 0 can be told apart from no spin at
    // all.
    QTest::addColumn<int>("ultimo");  // -1: no circle

    const QString attesa = QStringLiteral("Attesa|Attesa|------|");
    const QList<int> figura = {1, 3, 2, 4, 5, 6, 1, 3, 2, 4, 5, 6};

    // With no spins every method waits, the total is 0 and no circle is shown.
    QTest::newRow("no spins") << QList<int>{} << attesa << attesa << attesa << "Attesa||------|"
                              << "0" << "0000" << -1;
    QTest::newRow("last spin zero") << QList<int>{5, 0} << attesa << attesa << attesa
                                    << "Attesa||------|" << "0" << "0000" << 0;
    // The twelve spins repeat their figure on all three even chances.
    QTest::newRow("three chances propose, every cash empty")
        << figura << "+1|Attesa|Nero|" << "+1|Attesa|Passe|" << "+1|Attesa|Pari|"
        << "Attesa||------|" << "0" << "1110" << 6;
    // One more spin after the figure leaves cash 1, -1 and 1 on the three chances. Only the second
    // proposes again, with +2 after the previous +1.
    QTest::newRow("one win, one loss, one win")
        << figura + QList<int>{2} << "Attesa|Attesa|------|1" << "+2|+1|Passe|-1"
        << "Attesa|Attesa|------|1" << "Attesa||------|" << "1" << "0100" << 2;
    QTest::newRow("sector proposal beside the chances")
        << innesco_settore() << "Attesa|Attesa|------|1" << "+8|+4|Passe|-70"
        << "Attesa|Attesa|------|1" << "+2||2,4,15,19,21,32|-12" << "-80" << "0101" << 8;
}

void TestCalcoloGioco::pannello() {
    QFETCH(QList<int>, boule);
    QFETCH(int, ultimo);
    const std::vector<int> b(boule.begin(), boule.end());
    const Previsioni p = calcolo_gioco(b, ImpostazioniMetodi{});
    // The value 5 passed here is the one tipoSestina feeds both to the settings and to the panel
    // texts.
    const TestiPannello t = testi_pannello(p, 5, kItaliano);
    QTEST(riga(t.righe[0]), "rosso_nero");
    QTEST(riga(t.righe[1]), "manque_passe");
    QTEST(riga(t.righe[2]), "pari_dispari");
    QTEST(riga(t.righe[3]), "sestina");
    QTEST(t.cassa_totale, "totale");
    QTEST(proposte(p), "proposte");
    QCOMPARE(p.ultimo_numero.value_or(-1), ultimo);
    // The type label is visible exactly when the fourth method proposes.
    QCOMPARE(t.tipo_sestina_visibile, p.proposte[3]);
}

void TestCalcoloGioco::tipoSestina_data() {
    QTest::addColumn<int>("prob");
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<bool>("visibile");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("descrizione");
    QTest::newRow("setting 5 proposes") << 5 << innesco_settore() << true << "B"
                                        << "Affidabilità Buona";
    QTest::newRow("setting 8 waits") << 8 << innesco_settore() << false << "O"
                                     << "Affidabilità Ottima";
    // With setting 8 the first trigger only waits. Three more spins, 9, 1 and 3, make it propose
    // with the same "O" type.
    QTest::newRow("setting 8 proposes later") << 8 << innesco_settore() + QList<int>{9, 1, 3}
                                              << true << "O" << "Affidabilità Ottima";
}

void TestCalcoloGioco::tipoSestina() {
    QFETCH(int, prob);
    QFETCH(QList<int>, boule);
    ImpostazioniMetodi imp;
    imp.prob_sestine = prob;
    const std::vector<int> b(boule.begin(), boule.end());
    const TestiPannello t = testi_pannello(calcolo_gioco(b, imp), prob, kItaliano);
    QTEST(t.tipo_sestina_visibile, "visibile");
    QTEST(t.tipo_sestina, "tipo");
    QTEST(t.descrizione_tipo_sestina, "descrizione");
}

void TestCalcoloGioco::puntataPerNumero_data() {
    QTest::addColumn<long long>("settore");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("testo");
    // Each stake is the sector amount divided by 6, printed with up to seven significant digits.
    // So 12 gives +2, 102 gives +17, 10 gives +1,666667 and 32767 gives +5461,167.
    QTest::newRow("12") << 12LL << kItaliano << "+2";
    QTest::newRow("102") << 102LL << kItaliano << "+17";
    QTest::newRow("0") << 0LL << kItaliano << "+0";
    QTest::newRow("10, Italian") << 10LL << kItaliano << "+1,666667";
    QTest::newRow("10, C locale") << 10LL << QLocale::c() << "+1.666667";
    QTest::newRow("largest stake") << 32767LL << kItaliano << "+5461,167";
}

void TestCalcoloGioco::puntataPerNumero() {
    QFETCH(long long, settore);
    QFETCH(QLocale, locale);
    QTEST(testo_puntata_sestina(settore, locale), "testo");
}

void TestCalcoloGioco::puntataPerNumero_progressionePredefinita() {
    QStringList testi;
    // Turns every entry of the default progression into its text; the fifteen are compared in
    // order.
    for (int p : kProgressioneSestine) testi << testo_puntata_sestina(p, kItaliano);
    QCOMPARE(testi.join(' '),
             QStringLiteral("+2 +2 +3 +4 +5 +6 +7 +8 +10 +12 +14 +17 +20 +25 +30"));
}

QTEST_APPLESS_MAIN(TestCalcoloGioco)
#include "test_calcolo_gioco.moc"
