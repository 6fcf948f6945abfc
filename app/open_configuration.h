// Opening the window on a charger's configuration file: oskel-wizard FILE.
#pragma once

#include <QString>

class TForm1;

// A file that does not exist yet is a new charger's: the window starts as
// always and Save creates it. An existing file is read and its choices
// entered into the window as a user would make them. Either way the file's
// name leads the window's title, Save writes to it, and a file that Save
// could not write is said at once. A file the wizard could not have written
// is not entered: a box lists what is wrong with it, line by line, and the
// window stays as it starts. Values the wizard only warns about are entered
// and listed once. A file that cannot be read gets one message. Returns
// whether the window is now on the file.
bool openConfiguration(TForm1 &form, const QString &path);
