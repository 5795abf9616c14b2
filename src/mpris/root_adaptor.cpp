#include "mpris/root_adaptor.h"

#include "controller/controller_commands.h"
#include "core/engine.h"

RootAdaptor::RootAdaptor(QObject* parent, Engine& dj) : QDBusAbstractAdaptor(parent), m_dj(dj) {}

void RootAdaptor::Raise() {
    // Before the stage has loaded there is nothing to raise but the splash.
    if (!m_dj.objCurrentPlayer) return;
    if (!m_dj.windows.frmMainDJ->Visible())
        swfController_FSCommand(m_dj, QStringLiteral("swfConsole"), QString());
    Window& controller = *m_dj.windows.frmController;
    controller.setMinimized(false);
    controller.ZOrder();
}

void RootAdaptor::Quit() { swfController_FSCommand(m_dj, QStringLiteral("swfClose"), QString()); }
