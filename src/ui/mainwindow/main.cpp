#include <QApplication>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "mainwindow/ProgramIcon.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/Screen.h"

int main(int argc, char** argv)
{
    SetUpHeap();
    InitGlobalData(G);
    QApplication app(argc, argv);
    // The application's title, which the message boxes show. No display name: the
    // window system would append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Valdra för V85"));
    QApplication::setWindowIcon(ProgramIcon());
    // The desktop file that run.sh installs, for desktops that match windows to it by name.
    QGuiApplication::setDesktopFileName(QStringLiteral("valdra-v85"));
    InstallSwedishTexts();
    // The print windows read their settings from the data folder as they are created.
    Config.DataFolder = DataFolder::ForThisMachine();
    KeepWindowsOnScreen();
    CreateAllWindows();
    V75x->PlaceOnScreen();
    V75x->show();
    const int rc = app.exec();
    DestroyAllWindows();
    FinalizeGlobalData(G);
    return rc;
}
