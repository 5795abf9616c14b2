#pragma once

#include <QList>
#include <QPointer>
#include <QQuickWidget>

class QQuickItem;

/// The widget a movie is shown in, one stop of its window's Tab order. Within that stop, Tab
/// walks the movie's own buttons (its items with `activeFocusOnTab`) in the order the document
/// declares them and then goes on to the window's next control; Shift+Tab walks back.
class MovieView : public QQuickWidget {
public:
    MovieView(QQmlEngine* engine, QWidget* parent);

    /// The item that has the movie's keys while no button has the focus (its root).
    void setHome(QQuickItem* home) { m_home = home; }
    /// The shown buttons Tab stops at, in order.
    QList<QQuickItem*> tabStops() const;

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<QQuickItem> m_home;
};
