/*
 * Defines the media-control log category; debug messages are off by default.
 */
#include "mpris/mpris_log.h"

Q_LOGGING_CATEGORY(lcMpris, "djgrooza.mpris", QtInfoMsg)
