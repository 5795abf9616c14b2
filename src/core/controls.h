#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/control.h"

// The native controls that the procedures drive, as small interfaces: the forms give
// widget-backed ones, the tests in-memory ones. Geometry is in twips.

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
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

/// A push button; its clicks reach the procedures through the form's wiring.
class Button : public Control {
public:
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};
