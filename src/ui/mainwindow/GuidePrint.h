#pragma once
// The getting-started guide's printout; its page arithmetic is in output/PrintLayout.h.

#include <QFont>
#include <QString>
#include <QStringList>

class PrintCanvas;
class PrintObserver;

// Prints the lines in the given font, which becomes the printer's font. Returns
// an empty text, or the message to show when nothing was printed. The observer,
// when given, follows the lines and may stop the job, which drops the document.
QString PrintGuide(PrintCanvas& canvas, const QStringList& lines, const QFont& printFont,
                   PrintObserver* observer = nullptr);
