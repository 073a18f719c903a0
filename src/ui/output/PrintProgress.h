#pragma once
// A printout that stays alive: while it runs the window keeps painting, a panel
// over the window's buttons shows how far it has come, "Avbryt" or Esc stops
// it, and every other input is dropped.

#include <QElapsedTimer>
#include <QFrame>
#include <QObject>

#include <memory>

#include "output/PrintCanvas.h"

class InputLock;
class QLabel;
class QProgressBar;
class QPushButton;

class PrintProgressPanel : public QFrame {
    Q_OBJECT
public:
    explicit PrintProgressPanel(QWidget* window);

    QLabel* LabelUtskrift = nullptr;
    QProgressBar* Framsteg = nullptr;
    QPushButton* KnAvbryt = nullptr;
};

// One printout with the panel. The lock holds while the job draws; the job
// lets go (idle) before it asks or tells the user anything.
class PrintRun : public QObject, public PrintObserver {
public:
    explicit PrintRun(PrintProgressPanel* panel);
    ~PrintRun() override;

    bool stopRequested(qint64 done, qint64 total) override;
    void idle() override;
    bool stopped() const { return stop_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(qint64 done, qint64 total);

    PrintProgressPanel* panel_;
    std::unique_ptr<InputLock> lock_;
    QElapsedTimer sincePaint_;
    bool stop_ = false;
};
