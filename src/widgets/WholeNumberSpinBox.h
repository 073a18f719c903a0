#pragma once
// A spin box that takes whatever is typed: a text that is not a whole number
// reads as the box's minimum, a number outside the range as the nearer limit.

#include <QSpinBox>

class WholeNumberSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit WholeNumberSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
};
