// Main-window handlers whose commands are not built yet. Each moves to the file
// of its command when that is built.
#include "mainwindow/TV75x.h"

void TV75x::BereknaClick() {}

