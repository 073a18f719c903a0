#pragma once
// The program's own icon, carried by the application and its main window.

#include <QIcon>

QIcon ProgramIcon();
