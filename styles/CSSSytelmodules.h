#pragma once
// The design window's style editor: the class tree and the editor of the
// selected class, and the messages about loaded and saved style tables.

#include "project/StyleTable.h"
#include "runtime/Value.h"

#include <QIcon>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace styles {

class frmDesignMain;

// The tree icon of an element kind ("1", "1-1" ... "1-10").
QIcon StyleKindIcon(const QString& kind);

// The font name pick list for a system font list: family names without the
// font system's " [maker]" suffix, each once, at most the first 201.
QStringList FontPickList(const QStringList& systemFonts);

// The last row of CSSStyle that the loops over the table visit: the tree's
// node count, but never past the table; 0 when the table lacks the slots.
int StyleRows(const frmDesignMain& frm);
// Puts the editor's values into slots 2 to 23 of a row, each with the kind
// the style files keep: the side flags as 16-bit integers, the rest as text.
void StoreEditorInRow(frmDesignMain& frm, int row);

void InitCSSStyles(frmDesignMain& frm);
// InitCSSStyles in parts: the class tree and pick lists of the window
// (ShowStyleClasses), and the style table of defaults, one row per class of
// the class tree (ResetCSSStyles).
void ShowStyleClasses(frmDesignMain& frm);
void ResetCSSStyles(frmDesignMain& frm);
void LoadCSSClass(frmDesignMain& frm, const QString& ClassKey, int16_t Index);
void RefreshStylePreview(frmDesignMain& frm);

// AdoptStyleTable, and the background pictures it cleared shown in one
// message titled `title`.
void AdoptLoadedStyleTable(rt::Table table, const QString& title);

// Tells the user, when saving `file`, which values it cannot keep as typed
// (`values`, one line each); nothing when there are none. The file keeps its
// format: those values are saved with '?' in place of what it lacks.
void ReportTextsNotKept(const QStringList& values, const QString& file, const QString& title);

} // namespace styles
