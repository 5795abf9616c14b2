/*
 * Adapts Qt widgets to the program's control interfaces, so that callers can use lists, text boxes
 * and buttons without touching Qt's widget classes. A shared template handles position, size,
 * visibility and stacking, and a small class for each kind of control forwards the rest to its
 * widget. Controls keep only references to the form and the widget, so both must outlive their
 * use.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "core/controls.h"

// Declared only, which is why the members that call into the form are defined in the .cpp file.
class FormWindow;

/// A control interface over a Qt widget that lives on a form; geometry in twips of the form.
template <class Base, class W>
class WidgetControl : public Base {
public:
    WidgetControl(FormWindow& form, W* widget) : m_form(form), m_widget(widget) {}

    // Pixels times the form's factor: a widget at x = 10 with 15 twips per pixel is at 150.
    int Left() const override { return m_widget->x() * tppX(); }
    int Top() const override { return m_widget->y() * tppY(); }
    int Width() const override { return m_widget->width() * tppX(); }
    int Height() const override { return m_widget->height() * tppY(); }
    void Move(int left, int top, int width, int height) override;
    // isHidden() tells the control's own state, so a control can count as visible while its form
    // is not shown; isVisible() would be false then.
    bool Visible() const override { return !m_widget->isHidden(); }
    void setVisible(bool visible) override { m_widget->setVisible(visible); }
    void ZOrder() override { m_widget->raise(); }

    W* widget() const { return m_widget; }

protected:
    int tppX() const;
    int tppY() const;
    FormWindow& m_form;
    // Not owned. It turns null when the widget is destroyed, and the methods use it without a
    // test.
    QPointer<W> m_widget;
};

// Rows count from 0, and a ListIndex() of -1 means no current row. The methods that take a row
// throw if it does not exist, except List(), which gives empty text.
class WidgetListBox : public WidgetControl<ListBox, QListWidget> {
public:
    /// `checkable`: every row carries a check box (the music-location list).
    WidgetListBox(FormWindow& form, QListWidget* widget, bool checkable = false)
        : WidgetControl(form, widget), m_checkable(checkable) {}
    void Clear() override { m_widget->clear(); }
    void AddItem(const QString& text) override;
    void RemoveItem(int index) override;
    int ListCount() const override { return m_widget->count(); }
    QString List(int index) const override;
    void setList(int index, const QString& text) override;
    int ListIndex() const override { return m_widget->currentRow(); }
    void setListIndex(int index) override;
    bool Selected(int index) const override;
    void setSelected(int index, bool selected) override;
    bool Checked(int index) const override;
    void setChecked(int index, bool checked) override;

private:
    QListWidgetItem* row(int index) const;
    // Fixed at construction; AddItem() reads it for each new row.
    bool m_checkable;
};

class WidgetComboBox : public WidgetControl<ComboBox, QComboBox> {
public:
    using WidgetControl::WidgetControl;
    void Clear() override { m_widget->clear(); }
    void AddItem(const QString& text) override { m_widget->addItem(text); }
    int ListCount() const override { return m_widget->count(); }
    // itemText() gives empty text for an index out of range, so reading does not throw as
    // setListIndex() does.
    QString List(int index) const override { return m_widget->itemText(index); }
    int ListIndex() const override { return m_widget->currentIndex(); }
    void setListIndex(int index) override;
    QString Text() const override { return m_widget->currentText(); }
};

class WidgetTextBox : public WidgetControl<TextBox, QLineEdit> {
public:
    using WidgetControl::WidgetControl;
    QString Text() const override { return m_widget->text(); }
    // setText() emits textChanged but not textEdited, which Qt keeps for typing by the user.
    void setText(const QString& text) override { m_widget->setText(text); }
};

class WidgetCheckBox : public WidgetControl<CheckBox, QCheckBox> {
public:
    using WidgetControl::WidgetControl;
    bool Value() const override { return m_widget->isChecked(); }
    void setValue(bool checked) override { m_widget->setChecked(checked); }
    // Also false while a parent widget is disabled, whatever setEnabled() was given.
    bool Enabled() const override { return m_widget->isEnabled(); }
    void setEnabled(bool enabled) override { m_widget->setEnabled(enabled); }
};

class WidgetButton : public WidgetControl<Button, QPushButton> {
public:
    using WidgetControl::WidgetControl;
    bool Enabled() const override { return m_widget->isEnabled(); }
    void setEnabled(bool enabled) override { m_widget->setEnabled(enabled); }
};
