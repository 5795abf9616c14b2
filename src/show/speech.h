#pragma once

#include <QString>

class Engine;

/// Speaks the clip `strFile` of the words folder over the music; empty text (or a name that is
/// no ".wav") asks for an idle remark or animation. Never fails: trouble ends in scene 6.
void SaySomething(Engine& dj, const QString& strFile);
/// Run at every cross-fade step: switches a playing video to full screen when it is time.
void TalkCheck(Engine& dj);
