/*
 * Both methods take a queued scripted value first and fall back to a fixed rule once their queue
 * is empty.
 */
#include "support/fake_platform.h"

MessageBoxService::Answer ScriptedMessageBox::ask(const QString& text, const QString& title,
                                                  Buttons buttons, Icon icon) {
    m_questions.append({text, title, buttons, icon});
    if (!m_answers.empty()) {
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    switch (buttons) {
        case kYesNo:
            return kYes;
        default:
            return kOk;
    }
}

double ScriptedRandom::Rnd() {
    ++m_drawCount;
    if (!m_draws.empty()) {
        const double draw = m_draws.front();
        m_draws.pop_front();
        return draw;
    }
    // Dropping 11 of the 64 bits leaves 53, so the draw is at least 0 and below 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}
