// Step checks: the window's side. The decisions are in checks.cpp.
#include "../app/Unit1.h"

#include "checks.h"

int TForm1::CheckSystemStep() { return 0; }
int TForm1::CheckWifiStep() { return 1; }
int TForm1::Check3GStep() { return 1; }
int TForm1::CheckOcppStep() { return 1; }
int TForm1::CheckSnmpStep() { return 1; }
int TForm1::OctetsInRange(int first, int second, int third, int fourth)
{
    return ::OctetsInRange(first, second, third, fourth);
}
