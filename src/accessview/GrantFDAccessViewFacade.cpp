#include "accessview/GrantFDAccessViewFacade.h"

#include <QWidget>

QWidget* GrantFDAccessViewFacade::helpViewController(const GrantAccessHelpViewConfig&) { return new QWidget; }
