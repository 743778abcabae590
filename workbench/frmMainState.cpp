// The main window's load and unload: the project state kept between runs.
#include "forms/Interaction.h"
#include "platform/AccessDatabase.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "project/MenuTable.h"
#include "project/StyleTable.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "sources/UdateDateAfterFilenamechange.h"
#include "styles/CSSSytelmodules.h"
#include "styles/frmDesignMain.h"
#include "workbench/FieldDialogs.h"
#include "workbench/FieldLists.h"
#include "workbench/frmAdvanceFieldProperties.h"
#include "workbench/frmMain.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>

namespace workbench {

namespace {

const QString OnInit = QStringLiteral("On Init of mainform");

QString stored(const QString& name, const QString& def = QString()) {
    return platform::GetAppSetting(name, def);
}

[[noreturn]] void typeMismatch() {
    throw rt::Error(rt::Error::TypeMismatch, QStringLiteral("Type mismatch"));
}

// The Boolean of a stored text: "True"/"False" in any case, or a number.
bool toBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (!rt::IsNumeric(t))
        typeMismatch();
    return rt::Val(t) != 0;
}

// The whole number of a stored text, rounded half to even.
int toInteger(const QString& text) {
    if (!rt::IsNumeric(text))
        typeMismatch();
    const double v = rt::Val(text);
    if (v < -32768.5 || v > 32767.5)
        throw rt::Error(rt::Error::Overflow, QStringLiteral("Overflow"));
    return static_cast<int>(std::nearbyint(v));
}

double toNumber(const QString& text) {
    if (!rt::IsNumeric(text))
        typeMismatch();
    return rt::Val(text);
}

// Runs one step; an error is shown and the next step goes on.
void step(const std::function<void()>& f, const QString& title) {
    try {
        f();
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbOKOnly, title);
    }
}

// Whether a stored option reads as True; a bad value counts as False.
bool storedTrue(const QString& name) {
    try {
        return toBoolean(stored(name, QStringLiteral("False")));
    } catch (const std::exception&) {
        return false;
    }
}

// Each control is restored on its own: a bad stored value leaves only its
// own control as it was, never the rest of its step.
void restoreOption(forms::OptionButton& o, const QString& def) {
    step([&] { o.setValue(toBoolean(stored(o.Name(), def))); }, OnInit);
}

void restoreCheck(forms::CheckBox& c, const QString& def) {
    step([&] { c.setValue(toInteger(stored(c.Name(), def))); }, OnInit);
}

void restoreText(forms::TextBox& t, const QString& def = QString()) {
    step([&] { t.setText(stored(t.Name(), def)); }, OnInit);
}

void restoreText(forms::ComboBox& c, const QString& def = QString()) {
    step([&] { c.setText(stored(c.Name(), def)); }, OnInit);
}

void restoreProtected(forms::TextBox& t) {
    step([&] { t.setText(platform::GetProtectedAppSetting(t.Name(), QString())); }, OnInit);
}

// A window measure from the store, set by `set`.
void restoreMeasure(const char* name, const char* def, const std::function<void(int)>& set) {
    step([&] { set(static_cast<int>(toNumber(stored(QString::fromLatin1(name), def)))); }, OnInit);
}

void saveOption(const forms::OptionButton& o) {
    platform::SaveAppSetting(o.Name(),
                             o.Value() ? QStringLiteral("True") : QStringLiteral("False"));
}

void saveCheck(const forms::CheckBox& c) {
    platform::SaveAppSetting(c.Name(), QString::number(c.Value()));
}

void saveText(const forms::TextBox& t) {
    platform::SaveAppSetting(t.Name(), t.Text());
}
void saveText(const forms::ComboBox& c) {
    platform::SaveAppSetting(c.Name(), c.Text());
}

// Whether protected values can be stored. A key file that cannot be used is
// reported once, with the choice to replace it; kept, the protected values
// are stored empty, never in clear.
bool protectionKeyReady(const QString& title) {
    const auto problem = platform::ProtectionKeyProblem();
    if (!problem)
        return true;
    const int answer = forms::MsgBox(
        QStringLiteral("The key file %1 that protects the stored passwords cannot be used: %2."
                       "\r\nReplace it with a new key? The old file is kept beside it under "
                       "another name. Without a usable key the passwords and connect lines are "
                       "stored empty.")
            .arg(QString::fromStdString(platform::ProtectionKeyFile().string()), *problem),
        forms::vbYesNo | forms::vbExclamation, title);
    if (answer != forms::vbYes)
        return false;
    try {
        platform::ReplaceProtectionKey();
        return true;
    } catch (const std::exception& e) {
        forms::MsgBox(rt::errorText(e), forms::vbOKOnly, title);
        return false;
    }
}

} // namespace

// The window's smallest size after start-up and its design client area, in twips.
constexpr int MinimumWidth = 12420;
constexpr int MinimumHeight = 7065;
constexpr int DesignClientWidth = 12330;
constexpr int DesignClientHeight = 6405;

// The record rights and the page switches, in the order they are kept.
std::vector<forms::CheckBox*> rights(frmMain& m) {
    return {&m.eAllowAddRecords,  &m.eAllowCopyRecords,     &m.eAllowDeleterecs,
            &m.eAllowSaveRecords, &m.eAllowSearchInRecords, &m.eAllowHypelinkInListView,
            &m.EAllowToPrint};
}

std::vector<forms::CheckBox*> pageSwitches(frmMain& m) {
    return {&m.eCreateCSSpage,   &m.eCreateGlobalSub,   &m.eCreateDefaultform,
            &m.eCreateEntryform, &m.eCreateListform,    &m.eCreateSearchForm,
            &m.eCreateSQLpage,   &m.eCreateThePrintPage};
}

bool RemembersAccessFile() {
    if (stored(QStringLiteral("eFilename")).isEmpty())
        return false;
    // A value the restore cannot read leaves the source as it was: maybe Access.
    try {
        return toBoolean(
            stored(QStringLiteral("eConveretAccessdatabaseRadio"), QStringLiteral("True")));
    } catch (const std::exception&) {
        return true;
    }
}

void PrefetchRememberedAccessFile() {
    if (!RemembersAccessFile())
        return;
    platform::PrefetchAccessDatabase(sources::AccessFilePath(stored(QStringLiteral("eFilename"))));
}

void frmMain::Form_Load() {
    // The design window and the field dialogs are built when they are first
    // used. What this load gives the design window is read from the store in
    // its step, as before, and set when the window is built.
    using Design = styles::frmDesignMain;
    std::vector<std::function<void(Design&)>> design;
    // A design control's value, read from the store with `convert` and set
    // when the window is built: a text box's or combo box's text, a check
    // box's or option button's value.
    const auto later = [&](auto Design::*control, const char* name, const QString& def,
                           auto convert) {
        step(
            [&] {
                const auto v = convert(stored(QString::fromLatin1(name), def));
                design.push_back([control, v](Design& d) {
                    if constexpr (std::is_same_v<decltype(v), const QString>)
                        (d.*control).setText(v);
                    else
                        (d.*control).setValue(v);
                });
            },
            OnInit);
    };
    const auto asText = [](const QString& text) { return text; };
    const auto toCheck = [](const QString& text) {
        return forms::CheckBox::ValidValue(toInteger(text));
    };
    const std::vector<forms::OptionButton*> connectionOptions = {
        &eDSNIsVar, &eDSNIsASessionVar, &eDSNIsDSNLess, &eDSNisAString, &eDSNisMYSql};
    bool keptSourceConnection = false;
    const std::vector<std::function<void()>> steps = {
        // 1. The hidden satellite windows, when they are built.
        [&] {
            forms::PrepareDefault<frmAdvanceFieldProperties>(
                [](frmAdvanceFieldProperties& f) { f.setWidth(3225); });
        },
        // 2. Source kind; the one that becomes True runs CLickDatabaseType.
        [&] {
            restoreOption(eConveretAccessdatabaseRadio, QStringLiteral("True"));
            restoreOption(eConvertODBCdatabaseRadio, QStringLiteral("False"));
            restoreOption(eConvertMYsqlRadio, QStringLiteral("False"));
            restoreOption(eConvertMSSQLserverRadio, QStringLiteral("False"));
        },
        [&] { restoreText(eODBCDSNName); },
        // 4. Position and size, never smaller than the design needs.
        [&] {
            restoreMeasure("MainLeft", "500", [this](int v) { setLeft(v); });
            restoreMeasure("MainTop", "500", [this](int v) { setTop(v); });
            restoreMeasure("MainWidth", "12420", [this](int v) { setWidth(v); });
            if (Width() < MinimumWidth)
                setWidth(MinimumWidth);
            restoreMeasure("MainHeight", "7065", [this](int v) { setHeight(v); });
            if (Height() <= MinimumHeight)
                setHeight(MinimumHeight);
            // Menu, status and title bars here may take more room than the
            // minimum allows for; the bottom row must never be cut off.
            if (ScaleWidth() < DesignClientWidth)
                setWidth(Width() + DesignClientWidth - ScaleWidth());
            if (ScaleHeight() < DesignClientHeight)
                setHeight(Height() + DesignClientHeight - ScaleHeight());
        },
        [&] {
            restoreText(eFilename);
            if (!eFilename.Text().isEmpty())
                sources::UdateDateAfterFilenamechange(*this);
        },
        [&] {
            restoreText(eOutputfile);
            // After an ODBC import the box holds a whole connect string,
            // password included.
            restoreProtected(eDSNName);
        },
        // 7. A frame-page value that is not a number is reset first.
        [&] {
            if (!rt::IsNumeric(stored(eIsFramePage.Name(), QStringLiteral("0"))))
                platform::SaveAppSetting(eIsFramePage.Name(), QStringLiteral("0"));
            restoreCheck(eIsFramePage, QStringLiteral("0"));
        },
        [&] {
            restoreCheck(eShowKeyInListView, QStringLiteral("0"));
            restoreCheck(eUniqueKeyManuel, QStringLiteral("0"));
        },
        // 9. Connection options: the one set raises its Click, which rebuilds
        // the line and resets the date option. A store that sets none (a
        // first run) keeps the option the source kind chose in step 2, so the
        // line is built as it is at every later run.
        [&] {
            keptSourceConnection =
                std::none_of(connectionOptions.begin(), connectionOptions.end(),
                             [](const forms::OptionButton* o) { return storedTrue(o->Name()); });
            if (keptSourceConnection)
                return;
            for (forms::OptionButton* o : connectionOptions)
                restoreOption(*o, QStringLiteral("False"));
        },
        [&] {
            restoreText(eMySqlDatabaseISP);
            restoreProtected(eMySqlpasswordISP);
            restoreText(eMySqlserveraddressISP);
            restoreText(eMySqlusernameISP);
        },
        // 11. The stored line comes after every rebuild, so it is what stays;
        // an empty one does not wipe the line of a kept connection option.
        [&] {
            if (!keptSourceConnection ||
                !platform::GetProtectedAppSetting(eFinalDSN.Name(), QString()).isEmpty())
                restoreProtected(eFinalDSN);
        },
        // The date option comes after the connection options: their rebuilds
        // select a date option of their own, which would lose the saved one.
        [&] {
            restoreOption(eDateFormatUS, QStringLiteral("True"));
            restoreOption(eDateFormatNonUS, QStringLiteral("False"));
            restoreOption(eDateMSSQLserver, QStringLiteral("False"));
            restoreOption(eDATEmySQLserver, QStringLiteral("False"));
        },
        [&] {
            const bool framed = eIsFramePage.Value() == 1;
            eFrameName.setEnabled(framed);
            eFrameNameLabel.setEnabled(framed);
        },
        [&] {
            restoreText(eFrameName, QStringLiteral("main"));
            restoreCheck(eNameEnablePassword, QStringLiteral("0"));
        },
        [&] {
            later(&Design::eHeaderText, "eHeaderText", QString(), asText);
            later(&Design::efootertext, "efootertext", QString(), asText);
            later(&Design::eWebmasterEmail, "eWebmasterEmail", QString(), asText);
            later(&Design::eWebmastertext, "eWebmastertext", QString(), asText);
            later(&Design::eHeadrAsMarquee, "eHeadrAsMarquee", QStringLiteral("0"), toCheck);
            later(&Design::eFooterAsMarguee, "eFooterAsMarguee", QStringLiteral("0"), toCheck);
        },
        [&] {
            for (forms::CheckBox* c : rights(*this))
                restoreCheck(*c, QStringLiteral("1"));
        },
        [&] {
            setCaption(QStringLiteral("VORN %1.%2.%3 Ordwell")
                           .arg(platform::VersionMajor)
                           .arg(platform::VersionMinor)
                           .arg(platform::VersionRevision));
        },
        [&] { eTabcontrol.setTab(0); },
        [&] { restoreText(eStyleSheetFilename); },
        [&] {
            design.push_back([](Design& d) { d.eOwnMenuCreated.setValue(0); });
            project::MenuInitialised = false;
            design.push_back([](Design& d) { d.eEditMenu.setEnabled(false); });
        },
        [&] {
            if (!eDateFormatUS.Value() && !eDateFormatNonUS.Value() && !eDateMSSQLserver.Value() &&
                !eDATEmySQLserver.Value())
                eDateFormatUS.setValue(true);
        },
        // The style table now; its classes in the design window when built.
        [&] {
            project::ResetStyleTable();
            design.push_back([](Design& d) {
                styles::ShowStyleClasses(d);
                styles::LoadCSSClass(d, QString(), -1);
            });
        },
        [&] {
            eFilesToPublish.setRows(0);
            eFilesToPublish.setCols(2);
            eTasktodo.setRows(0);
            eTasktodo.setCols(1);
        },
        // 23. Picture choices, each text from the store.
        [&] {
            ePictureRows.Clear();
            ePictureRows.AddItem(QStringLiteral("Auto"));
            forms::AddNumbers(ePictureRows, 1, 12);
            restoreText(ePictureRows, QStringLiteral("Auto"));
        },
        [&] {
            ePictureCols.Clear();
            ePictureCols.AddItem(QStringLiteral("Auto"));
            forms::AddNumbers(ePictureCols, 1, 100);
            restoreText(ePictureCols, QStringLiteral("Auto"));
        },
        [&] { restoreText(eLocationOfPicfilesOnServer, QStringLiteral("images/")); },
        [&] {
            eFixPictureSize.Clear();
            eFixPictureSize.AddItem(QStringLiteral("Yes"));
            eFixPictureSize.AddItem(QStringLiteral("No"));
        },
        [&] {
            forms::AddNumbers(ePictureHeightInPixel, 1, 800);
            restoreText(ePictureHeightInPixel);
        },
        [&] {
            forms::AddNumbers(ePictureWidhtInPixel, 1, 1024);
            restoreText(ePictureWidhtInPixel);
        },
        [&] {
            restoreText(eFixPictureSize, QStringLiteral("No"));
            const bool fixed = eFixPictureSize.Text() != QLatin1String("No");
            ePictureHeightInPixel.setEnabled(fixed);
            ePictureWidhtInPixel.setEnabled(fixed);
            if (!fixed) {
                ePictureHeightInPixel.setText(QStringLiteral("0"));
                ePictureWidhtInPixel.setText(QStringLiteral("0"));
            }
        },
        [&] {
            eClickPictureForFUllScreen.Clear();
            eClickPictureForFUllScreen.AddItem(QStringLiteral("Yes"));
            eClickPictureForFUllScreen.AddItem(QStringLiteral("No"));
            restoreText(eClickPictureForFUllScreen, QStringLiteral("No"));
        },
        [&] {
            ePictureBorderSize.Clear();
            forms::AddNumbers(ePictureBorderSize, 0, 20);
            restoreText(ePictureBorderSize, QStringLiteral("0"));
        },
        [&] { DisablePictureOptions(*this, true); },
        [&] {
            for (forms::CheckBox* c : pageSwitches(*this))
                restoreCheck(*c, QStringLiteral("1"));
        },
        [&] {
            const std::tuple<forms::TextBox Design::*, const char*, const char*> headers[] = {
                {&Design::eEntryFormHeader, "eEntryFormHeader", " Entry form"},
                {&Design::eSearchFormHeader, "eSearchFormHeader", " Search"},
                {&Design::eListFormHeader, "eListFormHeader", " List view"},
                {&Design::ePrintformheader, "ePrintformheader", " List view"},
                {&Design::eLoginFromheader, "eLoginFromheader", " Login"},
                {&Design::eMenuFormHeader, "eMenuFormHeader", " Menu"}};
            for (const auto& [box, name, title] : headers)
                later(box, name, platform::AppTitle + QString::fromLatin1(title), asText);
        },
        // 27. A damaged style file leaves the default styles in place. The
        // class the design window shows is loaded after every step, from
        // the table as this step leaves it.
        [&] { project::ReadDefaultTemplate(); },
        [&] {
            later(&Design::eEntryFormHorizontalAlignment, "eEntryFormHorizontalAlignment",
                  QStringLiteral("Center"), asText);
            later(&Design::eEntryFormVerticalAlignment, "eEntryFormVerticalAlignment",
                  QStringLiteral("Middle"), asText);
        },
        [&] {
            later(&Design::eMSAccessMenuLayout, "eMSAccessMenuLayout", QStringLiteral("False"),
                  toBoolean);
            later(&Design::eVORNmenulayout, "eVORNmenulayout", QStringLiteral("False"), toBoolean);
            design.push_back([](Design& d) {
                if (!d.eMSAccessMenuLayout.Value() && !d.eVORNmenulayout.Value())
                    d.eVORNmenulayout.setValue(true);
            });
        },
    };
    for (const auto& s : steps)
        step(s, OnInit);
    forms::PrepareDefault<Design>([design = std::move(design)](Design& d) {
        for (const auto& set : design)
            step([&] { set(d); }, OnInit);
    });
}

void frmMain::Form_Unload(int&) {
    auto& design = forms::Default<styles::frmDesignMain>();
    const QString title = QStringLiteral("On close of mainform");
    {
        platform::SettingsBatch batch;
        // A protected value that cannot be stored never keeps the plain values
        // after it from being stored, nor is it reported more than once. An
        // empty value holds no secret and needs no key.
        std::optional<bool> canProtect;
        const auto saveProtected = [&](const forms::TextBox& t) {
            if (!t.Text().isEmpty() && !canProtect)
                canProtect = protectionKeyReady(title);
            if (!t.Text().isEmpty() && *canProtect) {
                try {
                    platform::SaveProtectedAppSetting(t.Name(), t.Text());
                    return;
                } catch (const std::exception& e) {
                    canProtect = false;
                    forms::MsgBox(rt::errorText(e), forms::vbOKOnly, title);
                }
            }
            platform::SaveAppSetting(t.Name(), QString());
        };
        const std::vector<std::function<void()>> steps = {
            [&] {
                saveText(eOutputfile);
                saveText(eFilename);
                saveProtected(eDSNName);
                saveCheck(eIsFramePage);
            },
            [&] {
                saveOption(eDateFormatUS);
                saveOption(eDateFormatNonUS);
                saveOption(eDateMSSQLserver);
                saveOption(eDATEmySQLserver);
                saveCheck(eShowKeyInListView);
            },
            [&] {
                for (forms::OptionButton* o :
                     {&eDSNIsVar, &eDSNIsASessionVar, &eDSNIsDSNLess, &eDSNisAString, &eDSNisMYSql})
                    saveOption(*o);
                saveText(eMySqlDatabaseISP);
                saveProtected(eMySqlpasswordISP);
                saveText(eMySqlserveraddressISP);
                saveText(eMySqlusernameISP);
                saveProtected(eFinalDSN);
                saveCheck(eNameEnablePassword);
            },
            [&] {
                saveText(design.eHeaderText);
                saveText(design.efootertext);
                saveText(design.eWebmasterEmail);
                saveText(design.eWebmastertext);
                saveCheck(design.eHeadrAsMarquee);
                saveCheck(design.eFooterAsMarguee);
            },
            [&] {
                for (forms::OptionButton* o :
                     {&eConveretAccessdatabaseRadio, &eConvertODBCdatabaseRadio,
                      &eConvertMYsqlRadio, &eConvertMSSQLserverRadio})
                    saveOption(*o);
                saveText(eODBCDSNName);
                saveText(eFrameName);
                saveText(eStyleSheetFilename);
            },
            [&] {
                for (forms::CheckBox* c : rights(*this))
                    saveCheck(*c);
                saveCheck(eUniqueKeyManuel);
            },
            [&] {
                for (forms::ComboBox* c : {&ePictureRows, &ePictureCols})
                    saveText(*c);
                saveText(eLocationOfPicfilesOnServer);
                for (forms::ComboBox* c :
                     {&eFixPictureSize, &ePictureHeightInPixel, &ePictureWidhtInPixel,
                      &eClickPictureForFUllScreen, &ePictureBorderSize})
                    saveText(*c);
            },
            [&] {
                for (forms::CheckBox* c : pageSwitches(*this))
                    saveCheck(*c);
                for (forms::TextBox* t :
                     {&design.eEntryFormHeader, &design.eSearchFormHeader, &design.eListFormHeader,
                      &design.ePrintformheader, &design.eLoginFromheader, &design.eMenuFormHeader})
                    saveText(*t);
                saveOption(design.eVORNmenulayout);
                saveOption(design.eMSAccessMenuLayout);
            },
            [&] {
                styles::ReportTextsNotKept(
                    project::StyleTextsNotKept(),
                    QString::fromStdString(project::DefaultTemplateFile().string()), title);
                project::WriteDefaultTemplate();
            },
            [&] {
                saveText(design.eEntryFormVerticalAlignment);
                saveText(design.eEntryFormHorizontalAlignment);
            },
            // A minimised window keeps the place it had before.
            [&] {
                if (WindowState() == forms::vbMinimized)
                    return;
                // Not where the field dialogs may have moved it aside.
                const QPoint place = MainWindowPlaceToKeep(*this);
                platform::SaveAppSetting(QStringLiteral("MainLeft"), QString::number(place.x()));
                platform::SaveAppSetting(QStringLiteral("MainTop"), QString::number(place.y()));
                platform::SaveAppSetting(QStringLiteral("MainWidth"), QString::number(Width()));
                platform::SaveAppSetting(QStringLiteral("MainHeight"), QString::number(Height()));
            },
            [&] { batch.commit(); },
        };
        for (const auto& s : steps)
            step(s, title);
    }

    // Every other window, the most recently loaded first.
    const auto loaded = forms::LoadedForms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (*it != this)
            step([f = *it] { forms::Unload(*f); }, title);
}

} // namespace workbench
