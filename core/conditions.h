// What some choices make of others, each named once: the pages show, the
// step checks ask for, the routes visit and the file holds what these say.
#pragma once

#include "core/WizardChoices.h"

// A condition on the choices; the page table, the sections and the routes
// name them by these functions.
using Condition = bool (*)(const WizardChoices &);

// Reset to default setting is not ticked: the System page's answers are the
// charger's settings, so Next checks them.
bool settingsChosen(const WizardChoices &c);

// The Authentication mode list shows a backend as chosen. With no RFID
// choice the list is the one for "No" and is read so: the System page's
// offline charge row and its check follow what the user sees.
bool backendChosen(const WizardChoices &c);

// The mode's code names "SNMP backend", resp. "OCPP backend": which backend
// page the route visits and which lines the file holds. Only with an RFID
// choice, which every route past the System page and every file has.
bool snmpBackendRouted(const WizardChoices &c);
bool ocppBackendRouted(const WizardChoices &c);
bool backendRouted(const WizardChoices &c);  // either of the two

// A backend page follows the network page: "Authentication mode" is ticked
// and its mode routes to a backend; the OCPP, resp. SNMP, page is that page.
bool backendApplies(const WizardChoices &c);
bool ocppPageApplies(const WizardChoices &c);
bool snmpPageApplies(const WizardChoices &c);

// The network interface chosen in the list, and the network page the route
// visits: the box "Network setting" ticked and that interface chosen.
bool wifiInterface(const WizardChoices &c);
bool threeGInterface(const WizardChoices &c);
bool wifiPageApplies(const WizardChoices &c);
bool threeGPageApplies(const WizardChoices &c);

// The OCPP page's local list and its offline policy: only a charger with an
// RFID reader keeps a local list of cards.
bool localListApplies(const WizardChoices &c);
bool offlinePolicyApplies(const WizardChoices &c);  // the local list is enabled

// The Wi-Fi page: "Static IP" asks for the addresses; WPA2 and WPA ask for
// privacy, authentication and key, an EAP method also for identity and
// phases; WEP for its key.
bool staticWifiAddress(const WizardChoices &c);
bool wpaSecurity(const WizardChoices &c);
bool eapAuthentication(const WizardChoices &c);
bool wepSecurity(const WizardChoices &c);

// What the condition means in the file's own words: the lines a file holds
// when it holds (where its page is in the file), as --check names them for a
// line written without it. Null for a condition no line states.
const char *inTheFilesWords(Condition condition);
