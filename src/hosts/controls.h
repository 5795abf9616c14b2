/*
 * Defines four kinds of control as abstract interfaces over Control, each with an in-memory
 * counterpart. The memory classes inherit geometry, visibility and raise counting from
 * MemoryControl and add only their content, so code that holds an interface reference runs the
 * same against either kind. No interface announces changes: a caller reads the state back when it
 * needs it. List and combo boxes address rows from 0 and use -1 for no current row.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "hosts/control.h"

// The native controls that the procedures drive, as small interfaces: the forms give
// widget-backed ones, the tests the in-memory ones below. Geometry is in twips.

/// A list box (optionally multi-select, optionally with a check box per row).
class ListBox : public Control {
public:
    virtual void Clear() = 0;
    virtual void AddItem(const QString& text) = 0;
    virtual void RemoveItem(int index) = 0;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    virtual void setList(int index, const QString& text) = 0;
    /// The current row, -1 when none.
    virtual int ListIndex() const = 0;
    virtual void setListIndex(int index) = 0;
    // Selection, check mark and current row are three separate things: this takes a row's index
    // and does not stand for ListIndex.
    virtual bool Selected(int index) const = 0;
    virtual void setSelected(int index, bool selected) = 0;
    virtual bool Checked(int index) const = 0;
    virtual void setChecked(int index, bool checked) = 0;
};

/// A drop-down list that cannot be edited.
class ComboBox : public Control {
public:
    virtual void Clear() = 0;
    virtual void AddItem(const QString& text) = 0;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    virtual int ListIndex() const = 0;
    virtual void setListIndex(int index) = 0;
    /// The text of the selected entry, empty when none is selected.
    virtual QString Text() const = 0;
};

class TextBox : public Control {
public:
    virtual QString Text() const = 0;
    virtual void setText(const QString& text) = 0;
};

class CheckBox : public Control {
public:
    virtual bool Value() const = 0;
    virtual void setValue(bool checked) = 0;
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
    // Returned by value, because the texts sit inside the rows and there is no ready list to refer
    // to, unlike in MemoryComboBox.
    QStringList items() const;

private:
    // The flags live beside the text, so a row taken out of the list takes its selection and check
    // mark with it.
    struct Row {
        QString text;
        bool selected = false;
        bool checked = false;
    };
    QList<Row> m_rows;
    int m_index = -1;
};

class MemoryComboBox : public MemoryControl<ComboBox> {
public:
    void Clear() override;
    // Leaves the current entry alone: a box filled from empty still has none selected until
    // setListIndex is called.
    void AddItem(const QString& text) override { m_items.append(text); }
    int ListCount() const override { return static_cast<int>(m_items.size()); }
    // QStringList::value gives an empty string for an index out of range, so no bounds check is
    // needed.
    QString List(int index) const override { return m_items.value(index); }
    int ListIndex() const override { return m_index; }
    void setListIndex(int index) override;
    // With m_index at -1 the lookup is out of range and yields the empty text the interface
    // promises.
    QString Text() const override { return m_items.value(m_index); }
    // A reference to the live list: later additions show through it, and it must not outlive the
    // box.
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
    void setValue(bool checked) override { m_value = checked; }

private:
    bool m_value = false;
};
