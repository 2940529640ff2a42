#include "calendario_data.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>
#include <QTextCharFormat>
#include <QTimer>

#include "mdiform1.h"

namespace dq {

CalendarioData::CalendarioData(QWidget *padre) : QObject(padre) {
    MonthView1 = new QCalendarWidget(padre);
    MonthView1->setObjectName("MonthView1");
    MonthView1->setWindowFlags(Qt::Popup);
    MonthView1->setGridVisible(true);
    // Saturdays and Sundays in the skin's text colour like the other days: a
    // fixed red stands out from no skin's background enough to read.
    for (Qt::DayOfWeek giorno : {Qt::Saturday, Qt::Sunday}) MonthView1->setWeekdayTextFormat(giorno, {});
    // The days share the calendar's height: a skin's padding for list headers
    // must not give its hidden rows a least height that pushes the last week out.
    if (auto *giorni = MonthView1->findChild<QTableView *>()) {
        giorni->verticalHeader()->setMinimumSectionSize(1);
        giorni->horizontalHeader()->setMinimumSectionSize(1);
    }
    MonthView1->resize(MonthView1->sizeHint());
    MonthView1->hide();
    // A click takes the date at once; the calendar closes once a second click
    // of a double click would have come, so that it never lands on the button
    // under the calendar (the generate panel's "&Conferma", say).
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &data) {
        emit data_cliccata(data);
        QTimer::singleShot(QApplication::doubleClickInterval(), MonthView1, &QWidget::hide);
    });
    connect(MonthView1, &QCalendarWidget::activated, this, [this](const QDate &data) {
        if (QApplication::mouseButtons() == Qt::NoButton && MonthView1->isVisible()) emit data_confermata(data);  // Enter
    });
    MonthView1->installEventFilter(this);  // Esc closes it
}

// Above the box when there is no room below, and moved left only as far as
// needed to stay whole inside the frame's document area.
void CalendarioData::mostra_sotto(QWidget *data) {
    MonthView1->resize(MonthView1->sizeHint());
    const QSize d = MonthView1->size();
    QRect limiti = data->screen()->availableGeometry();
    if (auto *c = MDIForm1::istanza()) {
        QWidget *area = c->area->viewport();
        limiti = QRect(area->mapToGlobal(QPoint()), area->size());
    }
    QPoint p = data->mapToGlobal(QPoint(0, data->height() + 1));
    if (p.y() + d.height() > limiti.bottom() + 1) p.setY(data->mapToGlobal(QPoint()).y() - d.height() - 1);
    p.setX(std::clamp(p.x(), limiti.left(), std::max(limiti.left(), limiti.right() + 1 - d.width())));
    MonthView1->move(p);
    MonthView1->show();
}

std::optional<QDate> CalendarioData::data_nel_campo(const QString &testo) {
    QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yy"));
    if (!d.isValid()) return std::nullopt;
    if (d.year() < 1950) d = d.addYears(100);
    return d;
}

bool CalendarioData::eventFilter(QObject *o, QEvent *e) {
    if (o == MonthView1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        MonthView1->hide();
        return true;
    }
    return QObject::eventFilter(o, e);
}

}  // namespace dq
