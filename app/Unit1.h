// The wizard window: one instance, Form1, holds all state of a run.
//
// Its members are defined in one part-file per subsystem, all in app/:
// construction and choice lists (Unit1.cpp), navigation, dependent controls,
// field guards, step checks, entering a snapshot, and Save.
//
// Its Designer forms: the frame with the System page (Unit1.ui), and each
// other page's controls (Unit1_page_*.ui), built into that page's sheet.
#pragma once

#include "core/WizardChoices.h"
#include "core/fields.h"
#include "core/navigation.h"
#include "storage/folder_access.h"
#include "storage/save_file.h"
#include "ui_Unit1.h"
#include "ui_Unit1_page_3g.h"
#include "ui_Unit1_page_finish.h"
#include "ui_Unit1_page_ocpp.h"
#include "ui_Unit1_page_snmp.h"
#include "ui_Unit1_page_wifi.h"

#include <QSize>
#include <QWidget>
#include <array>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLineEdit;

class TForm1 : public QWidget,
               public Ui::TForm1,
               public Ui::OcppPage,
               public Ui::ThreeGPage,
               public Ui::SnmpPage,
               public Ui::WifiPage,
               public Ui::FinishPage {
public:
    // When the pages other than System get their controls: all at once, or
    // each when first shown or first needed (opening a file enters every page).
    enum class Pages { BuildAll, BuildWhenNeeded };

    explicit TForm1(QWidget *owner = nullptr, Pages pages = Pages::BuildAll);
    ~TForm1() override;

    // The client area as designed, in device-independent pixels.
    static constexpr QSize DesignedSize{509, 557};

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
    // The folder of the file the window was opened with, held from opening
    // to Save: Save refuses when ConfigPath leads elsewhere by then.
    files::Descriptor ConfigFolder;
    // What the window last knew its file to hold: what it was opened with or
    // last saved, or none for a new file. Save asks before replacing
    // anything else, which another program put there meanwhile. Unknown
    // (empty) for NorvoEVSEConfig in the start-up folder until the first Save:
    // that file is replaced, as it always was.
    std::optional<FileContents> ConfigOnDisk;

    // A snapshot of every choice the controls hold.
    WizardChoices Choices() const;
    // Makes these choices through the controls, as a user would, in page
    // order (app/Unit1_enter.cpp). For a window as it starts.
    void EnterChoices(const WizardChoices &choices);

    // Builds the page's controls unless they are built (app/Unit1.cpp).
    void BuildPage(WizardPage page);
    void BuildAllPages();
    bool PageBuilt(WizardPage page) const;
    QWidget *SheetOf(WizardPage page) const;

    // The controls of each field of the field table, found once by their
    // names (app/field_widgets.h), with the field's rules set on them; null
    // while the field's page is not built.
    struct FieldControls {
        QAbstractButton *checkBox = nullptr;
        QComboBox *list = nullptr;
        QLineEdit *edit = nullptr;
        std::array<QLineEdit *, 4> octets = {};
    };
    std::array<FieldControls, FieldCount> FieldControlsOf{};
    void FindFieldControls(WizardPage page);

    // Choice lists (app/Unit1.cpp).
    void FillChoiceLists(WizardPage page);

    // Step navigation (app/Unit1_navigation.cpp).
    void ShowStep(int step);
    void Back_btnClick();
    void Next_btnClick();

    // Screen readers (app/Unit1_accessibility.cpp).
    void PrepareAccessibility(QWidget *part);
    void AnnouncePage();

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
    // The check guarding a page: its alert shown, -1 when it fails. The
    // named checks run their page's.
    int RunStepCheck(WizardPage page);
    // The named check of the page, as Next runs it.
    int RunCheckOf(WizardPage page);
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

    // The twelve Wi-Fi address edits: address, netmask, gateway, octets 0 to 3
    // (null while the Wi-Fi page is not built).
    std::array<QLineEdit *, 12> WifiAddressEdits() const;

private:
    void WireEvents(WizardPage page);
    void PlaceInTabOrder(QWidget *sheet);
    std::array<bool, std::size_t(WizardPage::Finish) + 1> built_{};  // by page
    int pagesAnnounced_ = 0;  // the last page announcement's number
};
