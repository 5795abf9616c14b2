/*
 * Holds the control code that needs the full FormWindow type or checks a row index. Geometry goes
 * through the form, which knows the twips per pixel, while the list and combo box methods work on
 * their widget and throw a Failure for a row that does not exist.
 */
#include "hosts/qt/widget_controls.h"

#include "core/failure.h"
#include "hosts/qt/form_window.h"

template <class Base, class W>
void WidgetControl<Base, W>::Move(int left, int top, int width, int height) {
    m_form.placeChild(*m_widget, left, top, width, height);
}

template <class Base, class W>
int WidgetControl<Base, W>::tppX() const {
    return m_form.twipsPerPixelX();
}

template <class Base, class W>
int WidgetControl<Base, W>::tppY() const {
    return m_form.twipsPerPixelY();
}

// The member bodies above are seen only in this file, so a new pair of interface and widget must
// be added here or it will not link.
template class WidgetControl<ListBox, QListWidget>;
template class WidgetControl<ComboBox, QComboBox>;
template class WidgetControl<TextBox, QLineEdit>;
template class WidgetControl<CheckBox, QCheckBox>;
template class WidgetControl<Button, QPushButton>;

QListWidgetItem* WidgetListBox::row(int index) const {
    // item() gives null outside 0 to count - 1; callers of row() can rely on a real item.
    QListWidgetItem* item = m_widget->item(index);
    if (!item) throw Failure(kInvalidArgument);
    return item;
}

void WidgetListBox::AddItem(const QString& text) {
    // Passing the list as parent also appends the item to it.
    auto* item = new QListWidgetItem(text, m_widget);
    if (m_checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Deleting an item takes it out of its QListWidget as well.
void WidgetListBox::RemoveItem(int index) { delete row(index); }

QString WidgetListBox::List(int index) const {
    const QListWidgetItem* item = m_widget->item(index);
    return item ? item->text() : QString();
}

void WidgetListBox::setList(int index, const QString& text) { row(index)->setText(text); }

void WidgetListBox::setListIndex(int index) {
    // Called only for its range check; -1 is let through and clears the current row.
    if (index != -1) row(index);
    m_widget->setCurrentRow(index);
}

bool WidgetListBox::Selected(int index) const { return row(index)->isSelected(); }

void WidgetListBox::setSelected(int index, bool selected) { row(index)->setSelected(selected); }

bool WidgetListBox::Checked(int index) const { return row(index)->checkState() == Qt::Checked; }

void WidgetListBox::setChecked(int index, bool checked) {
    row(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void WidgetComboBox::setListIndex(int index) {
    if (index < -1 || index >= m_widget->count()) throw Failure(kInvalidArgument);
    m_widget->setCurrentIndex(index);
}
