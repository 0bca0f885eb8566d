#include "windows/ZVSupportDialogWC.h"

ZVSupportDialogWC::ZVSupportDialogWC() = default;
