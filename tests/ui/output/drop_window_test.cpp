#include <gtest/gtest.h>

#include <QStringList>

#include "support/ProbeRun.h"

// Text dragged onto "Egen text" through the X server, under openbox, from a
// window that deletes its text when the drop answers that it was moved, as a
// text editor does. A line longer than the box holds is refused in words, and
// the drag ends with nothing taken: the source keeps its text and the box is
// as it was. Text of the box dragged onto a line that it would make too long is
// refused as well and stays where it was. A move within the box is measured
// where the text lands once it is taken out: one that keeps its line as long
// is taken, one that makes a line too long is refused. A short text is moved
// in, so the drags do reach the box. With nothing copied, the middle button
// pastes the selection into the name box, cut to what the box holds.
TEST(Drop, ARefusedDropTellsTheSourceNothingWasTakenAndLosesNoText)
{
    const QStringList cases{QStringLiteral("refused"), QStringLiteral("in-box"), QStringLiteral("in-box-kept"),
                            QStringLiteral("in-box-longer"), QStringLiteral("taken"), QStringLiteral("middle-paste")};
    ProbeRun run;
    ASSERT_NO_FATAL_FAILURE(RunProbe(QStringLiteral(V85_DROP_PROBE), QStringLiteral("openbox"), cases, run));
    ExpectEveryCaseOk(cases, run);
}
