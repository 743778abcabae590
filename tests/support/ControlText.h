#pragma once
// What list, combo and grid controls show, as plain text for assertions.

#include "forms/Controls.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace testenv {

// Empties the list and gives it these items.
inline void setItems(forms::ListBox& list, const QStringList& items) {
    list.Clear();
    for (const QString& item : items)
        list.AddItem(item);
}

// Empties the combo box, gives it these items, then the text.
inline void setItems(forms::ComboBox& box, const QStringList& items, const QString& text) {
    box.Clear();
    for (const QString& item : items)
        box.AddItem(item);
    box.setText(text);
}

inline QStringList itemsOf(const forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

inline QStringList itemsOf(const forms::ComboBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

// Picks the item as a click on it would: the item of that text, else the
// field line ("name;size;...") of that name. An item already chosen is
// clicked again.
template <class List> void choose(List& l, const QString& item) {
    int at = -1;
    for (int i = 0; i < l.ListCount() && at < 0; ++i)
        if (l.List(i) == item)
            at = i;
    for (int i = 0; i < l.ListCount() && at < 0; ++i)
        if (l.List(i).section(QLatin1Char(';'), 0, 0) == item)
            at = i;
    if (at < 0) {
        ADD_FAILURE() << "no item " << item.toStdString() << " in " << l.Name().toStdString();
        return;
    }
    if (l.ListIndex() == at)
        l.Click.raise();
    else
        l.setListIndex(at);
}

// Every row of a grid, its cells joined by "|".
inline QStringList gridRows(const forms::Grid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace testenv
