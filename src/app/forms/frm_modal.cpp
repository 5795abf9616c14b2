/*
 * Builds a message window with a text box placed over part of its movie. Return, Enter and Escape
 * are turned into the movie's own FSCommand signal, so whoever listens to the movie handles keys
 * and clicks along one path.
 */
#include "app/forms/frm_modal.h"

#include <QShortcut>
#include <utility>

#include "core/host_factory.h"
#include "core/movie_host.h"
#include "core/platform.h"

FrmModal::FrmModal(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmModal"), Qt::FramelessWindowHint | Qt::Tool) {
    // Half of the space left over goes on each side: a screen 25685 twips wide and 12010 high puts
    // the form at 10000, 5000.
    Move((screen.widthTwips() - 5685) / 2, (screen.heightTwips() - 2010) / 2, 5685, 2010);
    swfModal = hosts.makeMovieHost(this, QStringLiteral("swfModal"));
    swfModal->Move(0, 0, 5685, 2085);
    txtSaveText = std::make_unique<WidgetTextBox>(*this, new QLineEdit(this));
    txtSaveText->Move(195, 1290, 3810, 315);
    describeMovie(QStringLiteral("swfModal"), QStringLiteral("Message"), false);
    txtSaveText->widget()->setAccessibleName(QStringLiteral("Name"));
    // The keys answer as the face's buttons do.
    for (auto [key, command] : {std::pair{Qt::Key_Return, "OK"}, std::pair{Qt::Key_Enter, "OK"},
                                std::pair{Qt::Key_Escape, "Cancel"}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The command is captured by value because the loop variable is gone when the key is
        // pressed.
        connect(shortcut, &QShortcut::activated, this,
                [this, command = QString::fromLatin1(command)] {
                    Q_EMIT swfModal->FSCommand(command, QString());
                });
    }
}

FrmModal::~FrmModal() = default;

void FrmModal::showEvent(QShowEvent* event) {
    // Centred on the screen the first time it shows; afterwards it stays where the user put it.
    if (!m_centred) {
        m_centred = true;
        Move(Left(), Top(), Width(), Height());
    }
    FormWindow::showEvent(event);
}
