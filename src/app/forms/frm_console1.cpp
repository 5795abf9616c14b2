#include "app/forms/frm_console1.h"

#include "core/host_factory.h"
#include "core/movie_host.h"

FrmConsole1::FrmConsole1(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmConsole1"), Qt::FramelessWindowHint) {
    Move(0, 0, 6015, 6510);
    swfSplash = hosts.makeMovieHost(this, QStringLiteral("swfConsole"));
    swfSplash->Move(0, 0, 6015, 6510);
    swfDJPreview = hosts.makeMovieHost(this, QStringLiteral("swfDJPreview"));
    swfDJPreview->setVisible(false);
    auto list = [this](bool checkable) {
        return std::make_unique<WidgetListBox>(*this, new QListWidget(this), checkable);
    };
    lstMusicLocations = list(true);
    lstDJValues = list(false);
    lstPagerValues = list(false);
    cboSection = std::make_unique<WidgetComboBox>(*this, new QComboBox(this));
    txtTempo = std::make_unique<WidgetTextBox>(*this, new QLineEdit(this));
    txtPagerMessage = std::make_unique<WidgetTextBox>(*this, new QLineEdit(this));
    lstMusicLocations->Move(300, 1500, 5400, 3000);
    for (Control* hidden : std::initializer_list<Control*>{lstDJValues.get(), lstPagerValues.get(),
                                                           txtTempo.get(), txtPagerMessage.get()})
        hidden->setVisible(false);
}

FrmConsole1::~FrmConsole1() = default;
