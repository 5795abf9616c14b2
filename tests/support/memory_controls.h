/*
 * Keeps the state of controls and windows in plain members, so that code written against the
 * interfaces can run with nothing on a screen. MemoryControl implements the part they share,
 * namely geometry, visibility and raising, on top of whichever interface it is given. The classes
 * below add the state of their own kind. Setters defined here just store or count, and a test
 * reads the result back through the interface or through extra getters such as timesRaised() and
 * drags().
 */
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "core/controls.h"
#include "core/window.h"

// The in-memory controls and windows that the tests of the QtCore layers wire into an Engine.

/// Geometry and visibility kept in memory: the base of the in-memory controls, windows and
/// the fake hosts. `visible` is where it starts.
template <class Base>
class MemoryControl : public Base {
public:
    // The base is default-constructed, so an interface used here needs a default constructor.
    explicit MemoryControl(bool visible = true) : m_visible(visible) {}

    int Left() const override { return m_left; }
    int Top() const override { return m_top; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // Stores the numbers as given, with no limits; until the first call the geometry is all zeros.
    void Move(int left, int top, int width, int height) override {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
    }
    bool Visible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    // Only counts: no order among controls is kept, so a test can tell that one was raised but not
    // what it now covers.
    void ZOrder() override { ++m_raised; }
    int timesRaised() const { return m_raised; }

private:
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible;
    int m_raised = 0;
};

class MemoryListBox : public MemoryControl<ListBox> {
public:
    void Clear() override;
    void AddItem(const QString& text) override;
    void RemoveItem(int index) override;
    int ListCount() const override { return static_cast<int>(m_rows.size()); }
    QString List(int index) const override;
    void setList(int index, const QString& text) override;
    int ListIndex() const override { return m_index; }
    void setListIndex(int index) override;
    bool Selected(int index) const override;
    void setSelected(int index, bool selected) override;
    bool Checked(int index) const override;
    void setChecked(int index, bool checked) override;
    QStringList items() const;

private:
    // The marks are kept with their text, one set per row, and apart from m_index, the list's
    // single current row.
    struct Row {
        QString text;
        bool selected = false;
        bool checked = false;
    };
    QList<Row> m_rows;
    // -1 means no current row.
    int m_index = -1;
};

class MemoryComboBox : public MemoryControl<ComboBox> {
public:
    void Clear() override;
    void AddItem(const QString& text) override { m_items.append(text); }
    int ListCount() const override { return static_cast<int>(m_items.size()); }
    // An index outside the list gives an empty string.
    QString List(int index) const override { return m_items.value(index); }
    int ListIndex() const override { return m_index; }
    void setListIndex(int index) override;
    // Also empty while m_index is -1, so no choice and a chosen empty item read the same here;
    // ListIndex() tells them apart.
    QString Text() const override { return m_items.value(m_index); }
    const QStringList& items() const { return m_items; }

private:
    QStringList m_items;
    int m_index = -1;
};

class MemoryTextBox : public MemoryControl<TextBox> {
public:
    QString Text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};

class MemoryCheckBox : public MemoryControl<CheckBox> {
public:
    bool Value() const override { return m_value; }
    // Takes effect on a disabled box too: m_enabled is stored but blocks nothing here.
    void setValue(bool checked) override { m_value = checked; }
    bool Enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }

private:
    bool m_value = false;
    bool m_enabled = true;
};

class MemoryButton : public MemoryControl<Button> {
public:
    // The argument is the enabled state, not the visibility as in the base: MemoryButton(false) is
    // disabled but visible.
    explicit MemoryButton(bool enabled = true) : m_enabled(enabled) {}
    bool Enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }

private:
    bool m_enabled;
};

/// A window kept in memory, for the tests of the QtCore layers.
class MemoryWindow : public MemoryControl<Window> {
public:
    // Unlike the controls, a window starts hidden, so a test has to show it first.
    MemoryWindow() : MemoryControl(false) {}
    void setRegion(const QList<QPoint>& points) override { m_region = points; }
    QList<QPoint> Region() const override { return m_region; }
    void setTopMost(bool topMost) override { m_topMost = topMost; }
    bool TopMost() const override { return m_topMost; }
    void startDrag() override { ++m_drags; }
    // Independent of visibility: a minimized window still reports Visible() as it was set.
    void setMinimized(bool minimized) override { m_minimized = minimized; }
    void setCaption(const QString& caption) override { m_caption = caption; }
    QString Caption() const override { return m_caption; }
    void Refresh() override {}

    int drags() const { return m_drags; }
    bool minimized() const { return m_minimized; }

private:
    bool m_topMost = false;
    bool m_minimized = false;
    int m_drags = 0;
    QString m_caption;
    QList<QPoint> m_region;
};
