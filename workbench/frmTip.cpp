/*
 * Shows a tip of the day window. Form_Load reads the stored start-up choice and unloads at once
 * when it is 0; otherwise it ticks the check box and loads the tip file from the program folder,
 * showing how-to text if the file cannot be read. LoadTips keeps the non-blank lines in tips_, and
 * DoNextTip picks one at random into the 1-based currentTip_, which DisplayCurrentTip shows.
 * Clicking the check box saves the choice at once.
 */
#include "workbench/frmTip.h"

#include "forms/Interaction.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "runtime/Error.h"
#include "runtime/TextFile.h"
#include "workbench/Artwork.h"

#include <QFont>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QWidget>

namespace workbench {

namespace {

// A tip file is a small text file; anything larger is not one.
constexpr qint64 MaxTipFileBytes = 1024 * 1024;

// Tip files written by hand may be UTF-8 or the Windows code page.
QString decodeTipText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // If any byte sequence is not valid UTF-8, the whole file is decoded as Windows-1252, so one
    // bad byte changes the decoding of every line.
    return utf8.hasError() ? rt::fromWindows1252(bytes) : text;
}

} // namespace

frmTip::frmTip() : forms::Form(QStringLiteral("frmTip")) {
    setCaption(QStringLiteral("Tip of the Day"));
    setClientSize(6600, 3600);
    imgTip.Move(240, 240, 720, 720);
    imgTip.setStretch(true);
    imgTip.setPicture(productEmblem(48));
    lblDidYouKnow.Move(1200, 240, 3600, 360);
    QFont bold = lblDidYouKnow.widget()->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblDidYouKnow.widget()->setFont(bold);
    lblTipText.Move(1200, 720, 3720, 2160);
    chkLoadTipsAtStartup.Move(240, 3060, 3600, 300);
    cmdOK.Move(5100, 240, 1260, 420);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
    cmdNextTip.Move(5100, 780, 1260, 420);

    chkLoadTipsAtStartup.Click.connect(this, &frmTip::chkLoadTipsAtStartup_Click);
    cmdNextTip.Click.connect(this, &frmTip::cmdNextTip_Click);
    cmdOK.Click.connect(this, &frmTip::cmdOK_Click);
}

void frmTip::Form_Load() {
    bool ok = false;
    // A missing setting reads as "1". A non-numeric value makes toInt fail and leaves ok false, so
    // tips still show; only a value that parses to 0 closes the window.
    const int show = platform::GetSetting(TipSettingsApp, TipSettingsSection, TipSettingsKey,
                                          QStringLiteral("1"))
                         .toInt(&ok);
    if (ok && show == 0) {
        forms::Unload(*this);
        // Returning stops the rest of the load from running on a form that has been unloaded.
        return;
    }
    // Reaching this line means tips are shown at start-up, so the box is ticked to match.
    chkLoadTipsAtStartup.setValue(1);
    const QString file =
        QString::fromStdString((platform::ProgramFolder() / TipFile.toStdString()).string());
    if (!LoadTips(file))
        lblTipText.setCaption(QStringLiteral("That the ") + TipFile +
                              QStringLiteral(" file was not found? \n\nCreate a text file named ") +
                              TipFile +
                              QStringLiteral(" using NotePad with 1 tip per line. Then place it "
                                             "in the same directory as the application. "));
}

bool frmTip::LoadTips(const QString& sFile) {
    // Clearing first means a failed load leaves no tips and currentTip_ at 0.
    tips_.clear();
    currentTip_ = 0;
    if (sFile.isEmpty())
        return false;
    QByteArray bytes;
    try {
        bytes = platform::ReadWholeFile(sFile.toStdString(), MaxTipFileBytes);
    } catch (const std::exception&) {
        // Any exception from the read counts as "not found", and the caller then shows its how-to
        // text.
        return false;
    }
    const QString text = decodeTipText(bytes);
    // For example, "a\r\n\r\nb" splits into "a\r", "\r" and "b". Chopping the carriage returns
    // leaves "a", "" and "b", and the blank line is dropped, giving two tips. Inner spaces are
    // kept, because trimmed is only used for the blank test.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            tips_ << line;
    }
    // A readable file with no tips still returns true, leaving currentTip_ at 0 and the label
    // unchanged.
    DoNextTip();
    return true;
}

void frmTip::DoNextTip() {
    if (!tips_.isEmpty())
        currentTip_ = static_cast<int>(QRandomGenerator::global()->bounded(tips_.size())) + 1;
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
    // The guard skips an empty list and the 0 that stands before the first pick.
    if (!tips_.isEmpty() && currentTip_ >= 1)
        lblTipText.setCaption(tips_.at(currentTip_ - 1));
}

void frmTip::chkLoadTipsAtStartup_Click() {
    try {
        // The box's Value is stored as text, the same number Form_Load reads back and compares
        // with 0.
        platform::SaveSetting(TipSettingsApp, TipSettingsSection, TipSettingsKey,
                              QString::number(chkLoadTipsAtStartup.Value()));
    } catch (const std::exception& e) {
        // A failed save is only reported, and the check box keeps its clicked state.
        forms::MsgBox(rt::errorText(e), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("VORN, on chkLoadTipsAtStartup"));
    }
}

void frmTip::cmdNextTip_Click() {
    DoNextTip();
}

void frmTip::cmdOK_Click() {
    forms::Unload(*this);
}

} // namespace workbench
