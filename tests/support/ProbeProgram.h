#pragma once
// The program as its main starts it, for a probe that a test runs on an X
// server of its own: its texts, its data folder, the keeper of its windows, and
// all its windows created (hidden). Called once the application exists.

#include <QApplication>
#include <QString>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "mainwindow/Windows.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"

inline void StartAsTheProgram()
{
    QApplication::setApplicationName(QStringLiteral("Valdra för V85"));
    InstallSwedishTexts();
    Config.DataFolder = DataFolder::ForThisMachine();
    KeepWindowsOnScreen();
    CreateAllWindows();
}
