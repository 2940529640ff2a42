// Another program on the desktop, for the checks under a real window system:
// a window with one field the player types in. It prints its window's id once
// shown, and writes what the field holds to the file named on its command
// line at every change (a scratch file then a rename), so that a check reads
// which keys reached it.
#include <QApplication>
#include <QLineEdit>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    QLineEdit campo;
    campo.setWindowTitle(QStringLiteral("Altro programma"));
    campo.setObjectName(QStringLiteral("campo"));
    campo.setGeometry(60, 60, 420, 40);
    QObject::connect(&campo, &QLineEdit::textChanged, [&file](const QString &testo) {
        QSaveFile f(file);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(testo.toUtf8());
            f.commit();
        }
    });
    campo.show();
    QTextStream(stdout) << campo.winId() << Qt::endl;
    return app.exec();
}
