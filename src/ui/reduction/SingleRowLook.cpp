/*
 * Supplies the single-row window's background colour and picks each chance edit's colour from its
 * group and value.
 */
#include "reduction/SingleRowLook.h"

#include "core/SharedData.h"
#include "widgets/Colours.h"

QColor SingleRowWindowColour() { return QColor(0x00, 0xAA, 0xAA); }

QColor ChanceEditColour(int group, int value)
{
    if (group < 1 || group > Groups)
        return SingleRowWindowColour();
    if (value == 0)
        return Colours::White;
    return Colours::Group(group);
}
