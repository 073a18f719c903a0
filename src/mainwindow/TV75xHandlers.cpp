// Main-window handlers whose commands are not built yet. Each moves to the file
// of its command when that is built.
#include "mainwindow/TV75x.h"

void TV75x::BereknaClick() {}

void TV75x::BereknaeraderClick() {}

void TV75x::NamnChange() {}
void TV75x::DatumChange() {}
void TV75x::VlkstartnrJAClick() {}
void TV75x::VlkvinstchJAClick() {}
void TV75x::CBUtdelningClick() {}
void TV75x::VlkovrigtClick() {}
void TV75x::Button8Click() {}
void TV75x::Button5Click() {}
void TV75x::Button9Click() {}
void TV75x::LATGfilClick() {}
void TV75x::Button1Click() {}
void TV75x::Button2Click() {}
void TV75x::Papperskopia() {}
void TV75x::Button11Click() {}
void TV75x::Button28Click() {}
void TV75x::Button16Click() {}
void TV75x::Button14Click() {}
void TV75x::Button7Click() {}
void TV75x::Button17Click() {}
void TV75x::Button3Click() {}
