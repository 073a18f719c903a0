#include <QApplication>

#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"

int main(int argc, char** argv)
{
    InitGlobalData(G);
    QApplication app(argc, argv);
    // The application's title, which the message boxes show. No display name: the
    // window system would append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Valdra för V85"));
    CreateAllWindows();
    V75x->PlaceOnScreen();
    V75x->show();
    const int rc = app.exec();
    FinalizeGlobalData(G);
    return rc;
}
