#pragma once
// Announces that the system was replaced or changed: loaded from a file, built
// again, coupons dropped or taken back, reserves changed. Windows that show a
// fact of the system connect to changed() and redraw themselves; nobody has to
// know which windows do.

#include <QObject>

class SystemChanges : public QObject {
    Q_OBJECT
public:
    // The program's one announcer.
    static SystemChanges& instance();

signals:
    void changed();
};

// Called by whatever has just changed the system.
void AnnounceSystemChanged();
