// Small controls the windows share.
#pragma once

#include <QFrame>
#include <QLabel>

namespace dq {

// A picture that reports clicks, presses and pointer moves. Disabled, it shows
// its picture as given (the window draws the disabled look itself).
class Immagine : public QLabel {
    Q_OBJECT
public:
    explicit Immagine(QWidget *padre = nullptr);

signals:
    void clic();
    void premuto();
    void rilasciato();
    void mosso();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

// A rectangle shape: a border drawn inside a frame, or a marker.
class Forma : public QFrame {
    Q_OBJECT
public:
    explicit Forma(QWidget *padre = nullptr);
    // 0 transparent, 1 opaque (filled with the highlight colour).
    void imposta_back_style(int stile);
    int back_style() const { return back_style_; }

private:
    int back_style_ = 0;
};

}  // namespace dq
