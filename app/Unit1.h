// The wizard window: one instance, Form1, holds all state of a run.
//
// Its members are defined in one part-file per subsystem, all in app/:
// construction and choice lists (Unit1.cpp), navigation, dependent controls,
// field guards, step checks, entering a snapshot, and Save.
#pragma once

#include "core/WizardChoices.h"
#include "core/fields.h"
#include "ui_Unit1.h"

#include <QWidget>
#include <array>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class ReplacementFile;

class TForm1 : public QWidget, public Ui::TForm1 {
public:
    explicit TForm1(QWidget *owner = nullptr);
    ~TForm1() override;

    // The wizard step on screen: 1 System, 2 network, 3 backend, 4 Finish.
    int CurrentStep = 0;
    // The number most recently parsed by an octet or port guard.
    int OctetValue = 0;
    // 1 after Save has written the configuration file; Back clears it.
    int ConfigSaved = 0;
    // The configuration file while Save writes it; null otherwise.
    ReplacementFile *ConfigFile = nullptr;
    // Where Save writes: the file the window was opened with, or, when
    // empty, NorvoEVSEConfig in the folder the program was started in.
    QString ConfigPath;

    // A snapshot of every choice the controls hold.
    WizardChoices Choices() const;
    // Makes these choices through the controls, as a user would, in page
    // order (app/Unit1_enter.cpp). For a window as it starts.
    void EnterChoices(const WizardChoices &choices);

    // The controls of each field of the field table, found once by their
    // names (app/field_widgets.h), with the field's rules set on them.
    struct FieldControls {
        QAbstractButton *checkBox = nullptr;
        QComboBox *list = nullptr;
        QLineEdit *edit = nullptr;
        std::array<QLineEdit *, 4> octets = {};
    };
    std::array<FieldControls, FieldCount> FieldControlsOf;
    void FindFieldControls();

    // Choice lists (app/Unit1.cpp).
    void FillChoiceLists();

    // Step navigation (app/Unit1_navigation.cpp).
    void ShowStep(int step);
    void Back_btnClick();
    void Next_btnClick();

    // Dependent controls (app/Unit1_dependent.cpp).
    void UpdateOfflineChargeRow();
    void RefillAuthModes();
    void UpdateCommInterface();
    void UpdateOfflinePolicy();
    void UpdateWifiIpEdits();
    void UpdateWifiIpGroup();
    void UpdateWifiSecurityPanels();
    void UpdateWifiOptionGroup();
    void ApplyDefaultCheckBox();
    void RFID_ComboBoxChange();
    void Auth_Mode_CheckBoxClick();
    void Auth_Mode_ComboBoxChange();
    void Network_IF_CheckBoxClick();
    void Max_Charger_Current_CheckBoxClick();
    void Max_Charge_Time_CheckBoxClick();
    void Default_CheckBoxClick();
    void OCPP_Local_List_ComboBoxChange();
    void Wifi_Network_Mode_ComboBoxChange();
    void Wifi_Network_Mode_ComboBoxClick();
    void Wifi_Protocol_ComboBoxChange();
    void Wifi_Auth_ComboBoxChange();

    // Step checks (app/Unit1_checks.cpp): -1 after showing the alert, else a pass.
    // The check guarding a page: its alert shown, -1 when it fails.
    int RunStepCheck(StepCheck check);
    int CheckSystemStep();
    int CheckWifiStep();
    int Check3GStep();
    int CheckOcppStep();
    int CheckSnmpStep();
    int OctetsInRange(int first, int second, int third, int fourth);

    // Field guards (app/Unit1_guards.cpp), on every edit whose field has a
    // guarded range: each octet of an address, and the ports.
    void OctetGuard(FieldId field, int octet);
    void PortGuard(FieldId field);

    // The configuration file and Save (app/Unit1_save.cpp).
    bool WriteConfigFile();
    void Save_btnClick();

    // The twelve Wi-Fi address edits: address, netmask, gateway, octets 0 to 3.
    std::array<QLineEdit *, 12> WifiAddressEdits() const;

private:
    void WireEvents();
};
