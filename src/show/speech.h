#pragma once

#include <QString>

class Engine;

/// Speaks the clip `strFile`; empty text asks for an idle remark or animation.
void SaySomething(Engine& dj, const QString& strFile);
/// Run at every cross-fade step: switches a playing video to full screen when it is time.
void TalkCheck(Engine& dj);
