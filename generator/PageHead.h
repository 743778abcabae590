#pragma once
// The pieces every page shares: the sort clause, header, footer and button
// target worked out once per Create, the include line of the helper library
// and the head block.

#include "generator/PageFile.h"
#include "project/Generation.h"

namespace generator {

// Sets SqlSort, HeaderStr, FooterStr and FrameStr from the project, and copies
// the user's own style sheet into the output folder as "globalcss.css" (with
// its publish row). Throws rt::Error when the sheet cannot be read or written.
void InitGlobalvarsbeforecreate(project::Generation& g);
// The same without the copy of the user's sheet (the design preview).
void SetPageTexts(project::Generation& g);

// The ORDER BY clause of the project's sort choice ("" for "None"), with a
// leading blank; what InitGlobalvarsbeforecreate puts into SqlSort.
QString SqlSortOf(const project::Generation& g);

// What every server page starts with, before any output or request read: the
// code page its file is in (a directive, which only the page file itself may
// carry, first), then the same code page for the response and the request's
// values, and in the header, whatever the server's own code page is.
void WritePageStart(PageFile& out);
// The include line of the helper library.
inline const QString IncludeGlobalSubLine =
    QStringLiteral("<!--#include File =\"globalsub.asp\"-->");
// The page start, then the include line.
void WriteIncludeGlobalSub(PageFile& out);
// The nine lines of the head block.
void WriteHtmlHeader(PageFile& out, const project::Generation& g);

// The file name of the style sheet every page links.
inline const QString StyleSheetName = QStringLiteral("globalcss.css");
// The publish description of the style sheet.
inline const QString StyleSheetDescription =
    QStringLiteral("This is CSS page that controls colors and layout of the pages");

} // namespace generator
