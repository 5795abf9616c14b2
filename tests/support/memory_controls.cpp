/*
 * Keeps list and combo box rows in memory, with an index of -1 when no row is chosen. Methods that
 * change or query a given row check its number first and throw on a bad one, before anything
 * changes; MemoryListBox::List() instead answers with an empty text.
 */
#include "support/memory_controls.h"

#include "core/failure.h"

namespace {
// Valid numbers run from 0 to count - 1, so an empty list rejects each one.
void checkIndex(int index, qsizetype count) {
    if (index < 0 || index >= count) throw Failure(kInvalidArgument);
}
}  // namespace

void MemoryListBox::Clear() {
    m_rows.clear();
    m_index = -1;
}

void MemoryListBox::AddItem(const QString& text) { m_rows.append(Row{text}); }

void MemoryListBox::RemoveItem(int index) {
    checkIndex(index, m_rows.size());
    m_rows.removeAt(index);
    if (m_index >= m_rows.size() || m_index == index)
        m_index = -1;
    else if (m_index > index)
        --m_index;
}

QString MemoryListBox::List(int index) const {
    return index >= 0 && index < m_rows.size() ? m_rows[index].text : QString();
}

void MemoryListBox::setList(int index, const QString& text) {
    checkIndex(index, m_rows.size());
    m_rows[index].text = text;
}

void MemoryListBox::setListIndex(int index) {
    // -1 removes the choice and so skips the check. The rows' selected marks are separate and stay
    // as they are.
    if (index != -1) checkIndex(index, m_rows.size());
    m_index = index;
}

bool MemoryListBox::Selected(int index) const {
    checkIndex(index, m_rows.size());
    return m_rows[index].selected;
}

void MemoryListBox::setSelected(int index, bool selected) {
    checkIndex(index, m_rows.size());
    m_rows[index].selected = selected;
}

bool MemoryListBox::Checked(int index) const {
    checkIndex(index, m_rows.size());
    return m_rows[index].checked;
}

void MemoryListBox::setChecked(int index, bool checked) {
    checkIndex(index, m_rows.size());
    m_rows[index].checked = checked;
}

QStringList MemoryListBox::items() const {
    QStringList texts;
    for (const Row& row : m_rows) texts.append(row.text);
    return texts;
}

void MemoryComboBox::Clear() {
    m_items.clear();
    m_index = -1;
}

void MemoryComboBox::setListIndex(int index) {
    if (index != -1) checkIndex(index, m_items.size());
    m_index = index;
}
