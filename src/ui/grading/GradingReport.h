#pragma once
// The grading report: the lines of the result file and the printout of them.

#include <QFont>
#include <QString>
#include <QStringList>

#include "core/SharedData.h"

// The heading: the system's name (or "Valdra V75") and its date when one is given.
QString GradingReportHeading(const SharedData& d);

// The twelve lines of the result file; winSumText is the window's sum of the wins.
QStringList GradingReportLines(const SharedData& d, const QString& winSumText);

// Prints the report on the shared printer in font; returns the message to show
// ("" when printed or when the user cancelled the printer's file question).
QString PrintGradingReport(const SharedData& d, const QString& winSumText, const QFont& font);
