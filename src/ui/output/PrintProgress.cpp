/*
 * PrintRun reports a print job's progress to the user while keeping input away. The first poll of
 * stopRequested shows the panel, takes an InputLock on the Avbryt button and installs an
 * application-wide filter for Esc; later polls only repaint. Either Avbryt or Esc sets the stop
 * flag, which each poll returns. idle() undoes the setup, and the destructor calls it.
 */
#include "output/PrintProgress.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "widgets/InputLock.h"

namespace {
// Well inside the 200 ms within which an uncovered window must be painted again.
constexpr int PaintInterval = 50;
}  // namespace

PrintProgressPanel::PrintProgressPanel(QWidget* window) : QFrame(window)
{
    setObjectName("PanelUtskrift");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    LabelUtskrift = new QLabel(QStringLiteral("Skriver ut:"), this);
    LabelUtskrift->setObjectName("LabelUtskrift");
    Framsteg = new QProgressBar(this);
    Framsteg->setObjectName("Framsteg");
    Framsteg->setFormat(QStringLiteral("%p %"));
    KnAvbryt = new QPushButton(QStringLiteral("Avbryt"), this);
    KnAvbryt->setObjectName("KnAvbryt");
    row->addWidget(LabelUtskrift);
    row->addWidget(Framsteg, 1);
    row->addWidget(KnAvbryt);
    // Hidden until the first poll of a job shows it.
    hide();
}

PrintRun::PrintRun(PrintProgressPanel* panel) : panel_(panel)
{
    QObject::connect(panel_->KnAvbryt, &QPushButton::clicked, this, [this] { stop_ = true; });
}

PrintRun::~PrintRun() { idle(); }

bool PrintRun::stopRequested(qint64 done, qint64 total)
{
    if (!lock_) {
        panel_->Framsteg->setValue(0);
        panel_->show();
        panel_->raise();
        lock_ = std::make_unique<InputLock>(panel_->KnAvbryt);
        // Installed after the lock, so Esc is seen here before the lock drops it.
        QCoreApplication::instance()->installEventFilter(this);
        show(done, total);
    } else if (sincePaint_.elapsed() >= PaintInterval) {
        show(done, total);
    }
    return stop_;
}

void PrintRun::show(qint64 done, qint64 total)
{
    panel_->Framsteg->setMaximum(100);
    // Integer percent: 3 of 8 steps gives 37; a total of 0 shows 0.
    panel_->Framsteg->setValue(total > 0 ? static_cast<int>(done * 100 / total) : 0);
    // Paints, timers and the stop button; the lock keeps every other input away.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePaint_.start();
}

void PrintRun::idle()
{
    // Without a lock nothing was set up, so repeated calls, such as idle() followed by the
    // destructor, do nothing.
    if (!lock_)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    lock_.reset();
    panel_->hide();
}

bool PrintRun::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stop_ = true;
        // Consumed, so Esc reaches no other widget.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
