#pragma once
// A label that takes clicks: a press and a release on it while it is enabled.
// A disabled label draws its caption greyed and takes no click.

#include <QLabel>

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(const QString& caption, QWidget* parent);

    // The background in every state, enabled or not.
    void setBackground(const QColor& colour);
    QColor background() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
