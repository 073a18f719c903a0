/*
 * The one model's setters store a fact, then emit its signal.
 */
#include "core/SystemModel.h"

SystemModel& SystemModel::instance()
{
    static SystemModel model;
    return model;
}

void SystemModel::setSwitch(ConditionSwitch which, bool on)
{
    bool& held = switches_[static_cast<int>(which)];
    // The early return keeps the modified flag and switchChanged quiet for an unchanged switch.
    if (held == on)
        return;
    held = on;
    markModified();
    emit switchChanged(which, on);
}

void SystemModel::setText(MainText which, const QString& text)
{
    texts_[static_cast<int>(which)] = text;
    emit textChanged(which, text);
}

void SystemModel::setReservesToCheck(bool check)
{
    reservesToCheck_ = check;
    emit reservesToCheckChanged(check);
}

void SystemModel::setModified(bool modified)
{
    // modifiedChanged fires only on a real change.
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void AnnounceSystemChanged()
{
    SystemModel& model = SystemModel::instance();
    // markModified runs before the signal, so receivers already see the system as modified.
    model.markModified();
    emit model.systemChanged();
}
