#include "widgets/WholeNumberSpinBox.h"

WholeNumberSpinBox::WholeNumberSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State WholeNumberSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

int WholeNumberSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? qBound(minimum(), v, maximum()) : minimum();
}
