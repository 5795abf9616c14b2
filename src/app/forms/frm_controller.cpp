#include "app/forms/frm_controller.h"

#include <QCloseEvent>

#include "core/host_factory.h"
#include "core/movie_host.h"

FrmController::FrmController(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmController"), Qt::FramelessWindowHint) {
    setCaption(QStringLiteral("DJ Grooza"));
    Move(0, 0, 10800, 3315);
    swfController = hosts.makeMovieHost(this, QStringLiteral("swfController"));
    swfController->Move(0, 0, 10800, 3315);

    auto list = [this](QAbstractItemView::SelectionMode mode) {
        auto* widget = new QListWidget(this);
        widget->setSelectionMode(mode);
        return std::make_unique<WidgetListBox>(*this, widget);
    };
    lstPickList = list(QAbstractItemView::SingleSelection);
    lstPlayList = list(QAbstractItemView::ExtendedSelection);
    lstWords = list(QAbstractItemView::SingleSelection);
    lstSounds = list(QAbstractItemView::SingleSelection);
    lstWords->setVisible(false);
    lstSounds->setVisible(false);
    cboGenres = std::make_unique<WidgetComboBox>(*this, new QComboBox(this));
    cboAge = std::make_unique<WidgetComboBox>(*this, new QComboBox(this));
    txtSearchMusic = std::make_unique<WidgetTextBox>(*this, new QLineEdit(this));
    chkAllFolders = std::make_unique<WidgetCheckBox>(
        *this, new QCheckBox(QStringLiteral("Include All Music Folders"), this));
    cboAge->setVisible(false);
    txtSearchMusic->setVisible(false);
    chkAllFolders->setVisible(false);

    lstPickList->Move(6300, 600, 4200, 1800);
    lstPlayList->Move(300, 600, 3900, 1800);
    cboGenres->Move(6300, 240, 4200, 315);
    txtSearchMusic->Move(6300, 600, 4200, 315);
    cboAge->Move(6300, 1000, 4200, 315);
    chkAllFolders->Move(6300, 1400, 4200, 315);
}

FrmController::~FrmController() = default;

void FrmController::closeEvent(QCloseEvent* event) {
    if (onUnload) onUnload();
    event->accept();
}
