/*
 * Builds the fixed-size, cream-coloured main window. When it is created, it settles the data
 * folder and the start-list-at-start setting. It refreshes the caption each time it is shown and
 * ends the application when it is closed.
 */
#include "mainwindow/TV75x.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/Printer.h"
#include "widgets/Form.h"

QString MainWindowCaption()
{
    return QStringLiteral("Valdra för V85 ") + G.ProgramVersion + QStringLiteral("     ") + MakerWebSite();
}

TV75x::TV75x(QWidget* parent) : QWidget(parent)
{
    setObjectName("V75x");
    setFixedSize(751, 600);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, LightCream);
    setPalette(pal);
    setAutoFillBackground(true);
    QWidget::setFont(ScreenFont("Tahoma", 8));
    FormCreate();
}

void TV75x::FormCreate()
{
    // The folder is chosen first because settling the start box works in it. An error from that
    // step is only shown, and the window is still built.
    G.DataFolder = DataFolder::ForThisMachine();
    const DataFolder::StartBoxResult r = DataFolder::SettleStartBox(G.DataFolder);
    G.ShowStartListAtStart = static_cast<byte>(r.showStartListAtStart);
    if (!r.error.isEmpty())
        ShowMessage(r.error);
}

void TV75x::FormShow() { setWindowTitle(MainWindowCaption()); }

void TV75x::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

void TV75x::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the main window ends the whole application, whatever other windows are open.
    QApplication::quit();
}
