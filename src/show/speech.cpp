#include "show/speech.h"

void SaySomething(Engine&, const QString&) {}

void TalkCheck(Engine&) {}
