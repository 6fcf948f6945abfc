// In-process benchmarks of the wizard window on Qt's offscreen platform:
// building the form, each kind of user action with the handlers it runs (a
// toggle, a pick, a typed octet, Next on each step), composing the file and a
// whole Save. Actions are sent as input events, as a user's are; messages are
// answered at once by an observer.
//
//   build/bench/bench_wizard [--benchmark_filter=REGEX] [--benchmark_format=json]
#include "app/Unit1.h"
#include "app/open_configuration.h"
#include "core/navigation.h"
#include "core/config_file.h"
#include "platform/messages.h"
#include "tests/worked_example.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// --- driving the window as a user does ---------------------------------------

void toggle(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// A pick from the list: the item becomes current and the list reports the
// activation, which is what a click in the drop-down list does.
void pickItem(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void typeInto(QLineEdit *edit, const char *text)
{
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

void press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Paints whatever is pending, so that a timed action pays only for itself.
void settle()
{
    QCoreApplication::processEvents();
}

std::unique_ptr<TForm1> shownForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the wizard window did not become active");
    return form;
}

// The worked example of the file format: RFID reader, SNMP backend, offline
// charging allowed, 32 A, 8 hours, Wi-Fi with a static address, WPA2 with AES
// and WPA-PSK. Fills the System, Wi-Fi and SNMP pages; stays on System.
void fillWorkedExample(TForm1 &form)
{
    pickItem(form.RFID_ComboBox, 0);             // Yes
    toggle(form.Network_IF_CheckBox);
    pickItem(form.Comm_IF_ComboBox, 0);          // Wi-Fi
    toggle(form.Auth_Mode_CheckBox);
    pickItem(form.Auth_Mode_ComboBox, 1);        // SNMP backend
    pickItem(form.Offline_Charge_ComboBox, 1);   // Allowed
    toggle(form.Max_Charger_Current_CheckBox);
    pickItem(form.Max_Current_ComboBox, 6);      // 32
    toggle(form.Max_Charge_Time_CheckBox);
    pickItem(form.Max_Time_ComboBox, 3);         // 8 hours
    press(form.Next_btn);                        // to the Wi-Fi page
    pickItem(form.Wifi_Network_Mode_ComboBox, 1);  // Static IP
    typeInto(form.Wifi_IP0_Edit, "192");
    typeInto(form.Wifi_IP1_Edit, "168");
    typeInto(form.Wifi_IP2_Edit, "10");
    typeInto(form.Wifi_IP3_Edit, "20");
    typeInto(form.Wifi_Gate_IP0_Edit, "192");
    typeInto(form.Wifi_Gate_IP1_Edit, "168");
    typeInto(form.Wifi_Gate_IP2_Edit, "10");
    typeInto(form.Wifi_Gate_IP3_Edit, "1");
    pickItem(form.Wifi_Protocol_ComboBox, 0);    // WPA2
    typeInto(form.Wifi_SSID_Edit, "DepotNet");
    pickItem(form.Wifi_Encryption_ComboBox, 0);  // AES
    pickItem(form.Wifi_Auth_ComboBox, 0);        // WPA-PSK
    typeInto(form.Wifi_PWD_Edit, "charge-2-go");
    press(form.Next_btn);                        // to the SNMP page
    typeInto(form.SNMP_IP0_Edit, "192");
    typeInto(form.SNMP_IP1_Edit, "168");
    typeInto(form.SNMP_IP2_Edit, "10");
    typeInto(form.SNMP_IP3_Edit, "5");
    press(form.Back_btn);
    press(form.Back_btn);
    if (form.CurrentStep != StepSystem)
        qFatal("the worked example did not lead back to the System page");
}

// --- benchmarks ---------------------------------------------------------------

// Argument 0: every page built at once; 1: the System page only, the others
// when first needed, as the program opens its window.
TForm1::Pages pagesOf(benchmark::State &state)
{
    const bool late = state.range(0) != 0;
    state.SetLabel(late ? "System page only" : "every page");
    return late ? TForm1::Pages::BuildWhenNeeded : TForm1::Pages::BuildAll;
}

void BM_ConstructForm(benchmark::State &state)
{
    const TForm1::Pages pages = pagesOf(state);
    for (auto _ : state) {
        TForm1 form(nullptr, pages);
        benchmark::DoNotOptimize(form.CurrentStep);
    }
}
BENCHMARK(BM_ConstructForm)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_ConstructAndShowForm(benchmark::State &state)
{
    const TForm1::Pages pages = pagesOf(state);
    for (auto _ : state) {
        TForm1 form(nullptr, pages);
        form.show();
        QCoreApplication::processEvents();  // the first paint
        benchmark::DoNotOptimize(form.CurrentStep);
    }
}
BENCHMARK(BM_ConstructAndShowForm)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The first Next of a window opened as the program opens it: the Wi-Fi page
// is built, set up and painted.
void BM_FirstNextBuildsPage(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>(nullptr, TForm1::Pages::BuildWhenNeeded);
        form->show();
        pickItem(form->RFID_ComboBox, 0);         // Yes
        toggle(form->Network_IF_CheckBox);
        pickItem(form->Comm_IF_ComboBox, 0);      // Wi-Fi
        settle();
        state.ResumeTiming();
        press(form->Next_btn);
        settle();
        state.PauseTiming();
        if (form->CurrentStep != StepNetwork)
            qFatal("Next did not reach the Wi-Fi page");
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstNextBuildsPage)->Unit(benchmark::kMillisecond);

// A click on a System page check box, with what its handler does.
void BM_Toggle(benchmark::State &state)
{
    const auto form = shownForm();
    pickItem(form->RFID_ComboBox, 0);
    QCheckBox *boxes[] = {form->Auth_Mode_CheckBox, form->Network_IF_CheckBox,
                          form->Max_Charger_Current_CheckBox, form->Default_CheckBox};
    QCheckBox *box = boxes[state.range(0)];
    state.SetLabel(box->objectName().toStdString());
    for (auto _ : state) {
        toggle(box);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Toggle)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Up and Down on a closed list: a pick from the keyboard, OnClick and OnChange.
void BM_Pick(benchmark::State &state)
{
    const auto form = shownForm();
    toggle(form->Auth_Mode_CheckBox);
    pickItem(form->RFID_ComboBox, 0);
    QComboBox *lists[] = {form->RFID_ComboBox, form->Auth_Mode_ComboBox};
    QComboBox *combo = lists[state.range(0)];
    state.SetLabel(combo->objectName().toStdString() + " (Down, then Up)");
    pickItem(combo, 0);
    combo->setFocus();
    for (auto _ : state) {
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Up);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Pick)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// One digit typed into an octet edit, guard included: the first digit
// (no focus move) and the third digit of 192 (the focus moves on).
void BM_TypeOctetDigit(benchmark::State &state)
{
    const auto form = shownForm();
    QLineEdit *octet = form->VPN_IP0_Edit;
    const bool third = state.range(0) == 1;
    state.SetLabel(third ? "third digit, focus moves" : "first digit");
    form->PageControl->setTabVisible(form->PageControl->indexOf(form->Network_3G_sheet), true);
    form->PageControl->setCurrentWidget(form->Network_3G_sheet);
    for (auto _ : state) {
        state.PauseTiming();
        octet->clear();
        octet->setFocus();
        if (third)
            QTest::keyClicks(octet, QStringLiteral("19"));
        settle();
        state.ResumeTiming();
        QTest::keyClick(octet, third ? Qt::Key_2 : Qt::Key_1);
    }
}
BENCHMARK(BM_TypeOctetDigit)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The form on step `from` of the worked example's route.
std::unique_ptr<TForm1> formOnStep(int from)
{
    auto form = shownForm();
    fillWorkedExample(*form);
    for (int step = StepSystem; step < from; ++step)
        press(form->Next_btn);
    if (form->CurrentStep != from)
        qFatal("Next did not reach step %d", from);
    settle();
    return form;
}

const char *const kNextNames[] = {"", "System to Wi-Fi", "Wi-Fi to SNMP", "SNMP to Finish",
                                  "Done refused on Finish"};

// Back, untimed, to the step Next left; then everything painted.
void returnTo(benchmark::State &state, TForm1 &form, int from)
{
    state.PauseTiming();
    if (from != StepFinish)
        press(form.Back_btn);
    if (form.CurrentStep != from)
        qFatal("Next and Back did not return to step %d", from);
    settle();
    state.ResumeTiming();
}

// The Next handler on each step of the worked example's route (System,
// Wi-Fi, SNMP, and Done refused on Finish): the step's check, the route and
// the new page set up.
void BM_NextHandler(benchmark::State &state)
{
    const int from = int(state.range(0));
    const auto form = formOnStep(from);
    state.SetLabel(kNextNames[from]);
    for (auto _ : state) {
        form->Next_btnClick();
        returnTo(state, *form, from);
    }
}
BENCHMARK(BM_NextHandler)->DenseRange(StepSystem, StepFinish)->Unit(benchmark::kMicrosecond);

// What the user waits for: the click on Next (press and release, the button
// drawn down and up) until the new page is painted.
void BM_NextClickToPaint(benchmark::State &state)
{
    const int from = int(state.range(0));
    const auto form = formOnStep(from);
    state.SetLabel(kNextNames[from]);
    for (auto _ : state) {
        press(form->Next_btn);
        settle();
        returnTo(state, *form, from);
    }
}
BENCHMARK(BM_NextClickToPaint)->DenseRange(StepSystem, StepFinish)->Unit(benchmark::kMicrosecond);

void BM_ComposeFile(benchmark::State &state)
{
    const auto form = shownForm();
    fillWorkedExample(*form);
    const WizardChoices choices = form->Choices();
    for (auto _ : state)
        benchmark::DoNotOptimize(composeConfigFile(choices));
}
BENCHMARK(BM_ComposeFile)->Unit(benchmark::kMicrosecond);

void BM_Choices(benchmark::State &state)
{
    const auto form = shownForm();
    fillWorkedExample(*form);
    for (auto _ : state)
        benchmark::DoNotOptimize(form->Choices());
}
BENCHMARK(BM_Choices)->Unit(benchmark::kMicrosecond);

// A press of Save on the Finish page: the snapshot, the file composed,
// written beside the old one, flushed and renamed over it, and the message.
void BM_Save(benchmark::State &state)
{
    const auto form = shownForm();
    fillWorkedExample(*form);
    for (int step = StepSystem; step < StepFinish; ++step)
        press(form->Next_btn);
    for (auto _ : state) {
        press(form->Save_btn);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    if (form->ConfigSaved != 1)
        qFatal("Save did not save");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Opening a charger's file in a window as it starts (oskel-wizard FILE): the
// file read and checked, and its choices entered through the controls.
void BM_OpenFile(benchmark::State &state)
{
    const QString path = QDir::current().filePath(QStringLiteral("bay"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.write(composeConfigFile(workedExampleChoices())))
            qFatal("cannot write %s", qPrintable(path));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto form = shownForm();
        state.ResumeTiming();
        if (!openConfiguration(*form, path))
            qFatal("the worked example's file did not open");
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // Save writes into the folder the program starts in: a scratch one.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir::setCurrent(scratch.path()))
        qFatal("cannot enter a scratch folder");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    platform::setMessageObserver([](const platform::ShownMessage &) {});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
