// A file read back as a window holds it once a user has made the file's
// choices in a window as it starts, and its findings as they are shown.
#pragma once

#include "core/config_file.h"

#include <QString>

// "FILE:LINE: finding", with "warning: " before a warning's text.
QString locatedFinding(const QString &fileName, const ConfigFinding &finding);

// The choices of a file read back, with every field the file says nothing
// of left as the untouched window has it: the netmask of a DHCP network,
// the ports of an OCPP charger. A field the file leaves out where the
// wizard would have written it (an OCPP time-out) stays empty. The file
// they compose is the same.
WizardChoices choicesFromStart(const WizardChoices &read);
