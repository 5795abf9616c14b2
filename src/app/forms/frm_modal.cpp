#include "app/forms/frm_modal.h"

#include <QEvent>
#include <QShortcut>
#include <utility>

#include "core/host_factory.h"
#include "core/movie_host.h"
#include "core/platform.h"

FrmModal::FrmModal(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmModal"), Qt::FramelessWindowHint | Qt::Tool) {
    Move((screen.widthTwips() - 5685) / 2, (screen.heightTwips() - 2010) / 2, 5685, 2010);
    swfModal = hosts.makeMovieHost(this, QStringLiteral("swfModal"));
    swfModal->Move(0, 0, 5685, 2085);
    txtSaveText = std::make_unique<WidgetTextBox>(*this, new QLineEdit(this));
    txtSaveText->Move(195, 1290, 3810, 315);
    txtSaveText->widget()->setAccessibleName(QStringLiteral("Name"));
    // The name box has the keys first; Tab goes on to the face's buttons.
    if (QWidget* face = describeMovie(QStringLiteral("swfModal"), QStringLiteral("Message"), true))
        setTabOrder(txtSaveText->widget(), face);
    txtSaveText->widget()->installEventFilter(this);
    // The keys answer as the face's buttons do.
    for (auto [key, command] : {std::pair{Qt::Key_Return, "OK"}, std::pair{Qt::Key_Enter, "OK"},
                                std::pair{Qt::Key_Escape, "Cancel"}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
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
    focusName();
    FormWindow::showEvent(event);
}

// A question has the keys in its name box when it shows, wherever the last dialog left them.
void FrmModal::focusName() {
    QLineEdit* name = txtSaveText->widget();
    if (name->isVisibleTo(this)) name->setFocus(Qt::OtherFocusReason);
}

bool FrmModal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSaveText->widget() && event->type() == QEvent::ShowToParent) focusName();
    return FormWindow::eventFilter(watched, event);
}
