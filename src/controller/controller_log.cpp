/*
 * Defines the controller's log category, with debug messages off by default.
 */
#include "controller/controller_log.h"

Q_LOGGING_CATEGORY(lcController, "djgrooza.controller", QtInfoMsg)
