#include "windows/ZVAboutWC.h"

ZVAboutWC::ZVAboutWC() = default;

ZVAboutWC::~ZVAboutWC() { delete window_; }

void ZVAboutWC::showWindow() {}
