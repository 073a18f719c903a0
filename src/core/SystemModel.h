#pragma once
// The facts of the bettor's system that several windows show or act on. Its
// setters are the only writers of these facts, and each announces a change with
// a signal; a window that shows a fact connects to the signal and redraws
// itself, so nobody paints or reads another window's controls.

#include <QObject>

// The four "aktiv" switches of the main window.
enum class ConditionSwitch { StartNr, Points, Payout, Other };

class SystemModel : public QObject {
    Q_OBJECT
public:
    // The program's one model.
    static SystemModel& instance();

    bool switchOn(ConditionSwitch which) const { return switches_[static_cast<int>(which)]; }
    void setSwitch(ConditionSwitch which, bool on);

signals:
    // Emitted only when the switch really changed.
    void switchChanged(ConditionSwitch which, bool on);
    // The system was replaced or changed: loaded from a file, built again, coupons
    // dropped or taken back, reserves changed.
    void systemChanged();

private:
    bool switches_[4] = {false, false, false, false};
};

// Shorthand for SystemModel::instance().
inline SystemModel& Model() { return SystemModel::instance(); }

// Called by whatever has just changed the system.
void AnnounceSystemChanged();
