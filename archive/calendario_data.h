// The calendar of the date boxes ("..."): it drops down like a list box's, a
// window of its own over the form, so that it never covers the box it fills.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QObject>
#include <optional>

namespace dq {

class CalendarioData : public QObject {
    Q_OBJECT
public:
    explicit CalendarioData(QWidget *padre);

    QCalendarWidget *MonthView1 = nullptr;

    // Opens under the date box `data`, the box and its "..." left in sight.
    void mostra_sotto(QWidget *data);
    // The date a box holds as "dd/mm/yy" (years 50 to 99 in the 1900s, the
    // others in the 2000s), or none.
    static std::optional<QDate> data_nel_campo(const QString &testo);

signals:
    // A click on a day: the date goes in at once.
    void data_cliccata(const QDate &data);
    // Enter on a day.
    void data_confermata(const QDate &data);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

}  // namespace dq
