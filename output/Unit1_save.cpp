// The Save command: writes the configuration file.
#include "../app/Unit1.h"

bool TForm1::WriteConfigFile() { return false; }
void TForm1::Save_btnClick() {}
