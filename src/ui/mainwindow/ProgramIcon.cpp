/*
 * Builds the program icon from four bundled PNG sizes, from 16 to 256 pixels.
 */
#include "mainwindow/ProgramIcon.h"

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/valdra-v85-%1.png").arg(size), QSize(size, size));
    return icon;
}
