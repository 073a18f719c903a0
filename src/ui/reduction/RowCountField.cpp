/*
 * Keeps the row-count fields and G.SingleRowCount in step: valid edits are stored at once, and
 * leaving a field warns when its text differs.
 */
#include "reduction/RowCountField.h"

#include <QLineEdit>

#include <algorithm>

#include "core/SharedData.h"
#include "platform/Dialogs.h"
#include "reduction/SmartReduction.h"

void RowCountFieldChange(QLineEdit* field)
{
    const QString text = field->text();
    if (text.isEmpty())
        return;
    int v = 0;
    if (ReadWholeNumber(text, v))
        G.SingleRowCount = std::max(v, 0);
    else
        field->setText(QString::number(G.SingleRowCount));
}

void RowCountFieldExit(const QLineEdit* field)
{
    if (field->text() != QString::number(G.SingleRowCount))
        ShowMessage(QStringLiteral("Radantal?"));
}
