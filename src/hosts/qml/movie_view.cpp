#include "hosts/qml/movie_view.h"

#include <QFocusEvent>
#include <QQuickItem>
#include <QQuickWindow>

MovieView::MovieView(QQmlEngine* engine, QWidget* parent) : QQuickWidget(engine, parent) {}

QList<QQuickItem*> MovieView::tabStops() const {
    QList<QQuickItem*> stops;
    QList<QQuickItem*> open{quickWindow()->contentItem()};
    // Depth first, in the document's order; a hidden or disabled item hides its children too.
    while (!open.isEmpty()) {
        QQuickItem* item = open.takeFirst();
        if (!item->isVisible() || !item->isEnabled()) continue;
        if (item->activeFocusOnTab()) stops.append(item);
        const QList<QQuickItem*> children = item->childItems();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            open.prepend(*child);
    }
    return stops;
}

// Qt Quick's own Tab order goes round the movie for ever; this one leaves it at either end.
bool MovieView::focusNextPrevChild(bool next) {
    const QList<QQuickItem*> stops = tabStops();
    qsizetype at = -1;
    for (qsizetype i = 0; i < stops.size(); ++i)
        if (stops[i]->hasFocus()) at = i;
    const qsizetype to = next ? at + 1 : (at < 0 ? -1 : at - 1);
    if (to >= 0 && to < stops.size()) {
        stops[to]->forceActiveFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (at >= 0) {
        if (m_home)
            m_home->setFocus(true);
        else
            stops[at]->setFocus(false);
    }
    const bool moved = QWidget::focusNextPrevChild(next);
    // The window's only stop: round the movie again.
    if (window()->focusWidget() == this && !stops.isEmpty())
        (next ? stops.first() : stops.last())
            ->forceActiveFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return moved;
}

void MovieView::focusInEvent(QFocusEvent* event) {
    // Tab coming from the control before the movie lands on its first button, Shift+Tab coming
    // back from the one after on its last.
    const bool tab = event->reason() == Qt::TabFocusReason;
    if (tab || event->reason() == Qt::BacktabFocusReason) {
        const QList<QQuickItem*> stops = tabStops();
        if (!stops.isEmpty()) (tab ? stops.first() : stops.last())->setFocus(true, event->reason());
    }
    QQuickWidget::focusInEvent(event);
}
