/*
 * Builds the window that shows the generated record-command code: a multiline box, unwrapped and
 * in the system's fixed-width font, above a Close button that unloads the form.
 */
#include "pages/frmCreateSQL.h"

#include <QFont>
#include <QFontDatabase>
#include <QPlainTextEdit>

namespace pages {

frmCreateSQL::frmCreateSQL() : forms::Form(QStringLiteral("frmCreateSQL")) {
    setCaption(QStringLiteral("Create insert update SQL for database"));
    setClientSize(9600, 6600);
    eSQLText.Move(120, 120, 9360, 5700);
    // Only a plain-text editor behind the box gets the no-wrap and font settings; any other widget
    // keeps its defaults.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(eSQLText.widget())) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    eClose.Move(8160, 5940, 1320, 480);
    eClose.Click.connect(this, &frmCreateSQL::eClose_Click);
    eClose.setCancel(true);
}

void frmCreateSQL::eClose_Click() {
    forms::Unload(*this);
}

} // namespace pages
