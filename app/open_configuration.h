// Opening the window on a charger's configuration file: oskel-wizard FILE.
#pragma once

#include <QString>

class TForm1;

// Reads the file and enters its choices into the window as a user would
// make them; Save then writes back to the file. A file the wizard could not
// have written is not entered: a box lists what is wrong with it, line by
// line, and the window stays as it starts. Values the wizard only warns
// about are entered and listed once. A file that cannot be read gets one
// message. Returns whether the choices were entered.
bool openConfiguration(TForm1 &form, const QString &path);
