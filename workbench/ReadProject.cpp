/*
 * Keeps one table of bindings, each pairing a Project value with a control on the main or design
 * window, so reading and showing use the same entries. ReadProject runs every binding's read into
 * a fresh Project. It then fills the fields the writers use from the list states just read, and
 * copies in the shared field and style tables. ShowProject runs the `before` bindings, the
 * caller's `between` step, then the `after` bindings, all through a ControlSetter. The setter
 * skips kept names and collects failures, and the picture options are switched last from the
 * picture list.
 */
#include "workbench/ReadProject.h"

#include "project/FieldProperties.h"
#include "project/OdbcFieldInfo.h"
#include "project/StyleTable.h"
#include "styles/frmDesignMain.h"
#include "workbench/FieldLists.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <type_traits>
#include <vector>

namespace workbench {

using project::Project;

namespace {

QString selectedEntry(const forms::ListBox& list) {
    // An index outside the list, such as -1 when nothing is chosen, gives an empty string rather
    // than reading out of range.
    const int i = list.ListIndex();
    return i >= 0 && i < list.ListCount() ? list.List(i) : QString();
}

QStringList entries(const forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

} // namespace

Project::ListState ReadList(const forms::ListBox& box) {
    Project::ListState s;
    // `items` and `selected` are filled from the same ListCount, so both have one entry per row.
    s.items = entries(box);
    for (int i = 0; i < box.ListCount(); ++i)
        s.selected.push_back(box.Selected(i));
    return s;
}

void ShowList(forms::ListBox& box, const Project::ListState& s) {
    // Clearing first means old rows never mix with the shown ones. Selection comes after all items
    // are in, so that a handler sees the whole list.
    box.Clear();
    for (const QString& item : s.items)
        box.AddItem(item);
    // A flag vector longer than the list is cut at ListCount: 3 flags over 2 items only looks at
    // the first 2. Only true flags are applied; rows with false keep whatever AddItem left.
    for (int i = 0; i < int(s.selected.size()) && i < box.ListCount(); ++i)
        if (s.selected[std::size_t(i)])
            box.setSelected(i, true);
}

Project::ComboState ReadCombo(const forms::ComboBox& box) {
    Project::ComboState s;
    for (int i = 0; i < box.ListCount(); ++i)
        s.items << box.List(i);
    // The text is read separately from the items, because it need not be one of them.
    s.text = box.Text();
    return s;
}

void ShowCombo(forms::ComboBox& box, const Project::ComboState& s) {
    box.Clear();
    for (const QString& item : s.items)
        box.AddItem(item);
    // The text is set only after every item is in place, so its handler runs against the full
    // list.
    box.setText(s.text);
}

namespace {

// Puts values into controls one at a time: a control named in `keep` is
// passed over, one whose setting fails (its handler included) is noted and
// the next one is set.
class ControlSetter {
public:
    // `keep` is held by reference and must outlive the setter; ShowProject's own parameter does.
    explicit ControlSetter(const QSet<QString>& keep) : keep_(keep) {}

    // A name in `keep` skips the setter entirely, handler included. Only std::exception-derived
    // errors are caught and noted; the loop then goes on with the next control.
    template <class F> void operator()(const char* name, F set) {
        if (keep_.contains(QLatin1String(name)))
            return;
        try {
            set();
        } catch (const std::exception&) {
            failed << QString::fromLatin1(name);
        }
    }

    void put(const char* name, forms::TextBox& box, const QString& v) {
        (*this)(name, [&] { box.setText(v); });
    }
    void put(const char* name, forms::ComboBox& box, const QString& v) {
        (*this)(name, [&] { box.setText(v); });
    }
    void put(const char* name, forms::CheckBox& box, int v) {
        (*this)(name, [&] { box.setValue(v); });
    }
    void put(const char* name, forms::CheckBox& box, project::CheckValue v) {
        // A CheckValue is shown through its plain int value, like any other check box.
        put(name, box, v.value);
    }
    // Clearing one option of a group from code would leave the group empty
    // when the set one comes later; only the set one is put in place.
    void put(const char* name, forms::OptionButton& button, bool v) {
        // A false value does nothing, so clearing a group rests on setting its one true member.
        if (v)
            (*this)(name, [&] { button.setValue(true); });
    }
    void put(const char* name, forms::ListBox& box, const Project::ListState& s) {
        (*this)(name, [&] { ShowList(box, s); });
    }
    void put(const char* name, forms::ComboBox& box, const Project::ComboState& s) {
        (*this)(name, [&] { ShowCombo(box, s); });
    }

    // Names of the controls whose setting threw, in the order they were tried; ShowProject returns
    // this.
    QStringList failed;

private:
    const QSet<QString>& keep_;
};

void readInto(const forms::TextBox& box, QString& v) {
    v = box.Text();
}
void readInto(const forms::ComboBox& box, QString& v) {
    v = box.Text();
}
void readInto(const forms::CheckBox& box, int& v) {
    v = box.Value();
}
void readInto(const forms::CheckBox& box, project::CheckValue& v) {
    // CheckValue::of wraps the raw box value, so the Project keeps the check box's full state.
    v = project::CheckValue::of(box.Value());
}
void readInto(const forms::OptionButton& button, bool& v) {
    v = button.Value();
}
void readInto(const forms::ListBox& box, Project::ListState& v) {
    v = ReadList(box);
}
void readInto(const forms::ComboBox& box, Project::ComboState& v) {
    v = ReadCombo(box);
}

using Design = styles::frmDesignMain;

// One project value and its control, read and shown by the same entry so
// that the two directions cannot drift apart.
struct Binding {
    // `read` copies the control into the Project; `show` puts the Project value back through a
    // ControlSetter, so `keep` and failure noting apply.
    std::function<void(const frmMain&, const Design&, Project&)> read;
    std::function<void(frmMain&, Design&, const Project&, ControlSetter&)> show;
};

// With if constexpr only one branch is compiled. A control declared on frmMain resolves to the
// main window and any other to the design window, with the matching constness.
template <class W, class M, class D> auto& windowOf(M& m, D& d) {
    if constexpr (std::is_same_v<W, frmMain>)
        return m;
    else
        return d;
}

// `field` returns a reference into the Project. Read gets a mutable Project, so readInto writes
// through it; show gets a const one and only reads.
template <class W, class C, class Field>
Binding bindField(const char* name, C W::*control, Field field) {
    return {[=](const frmMain& m, const Design& d, Project& p) {
                readInto(windowOf<W>(m, d).*control, field(p));
            },
            [=](frmMain& m, Design& d, const Project& p, ControlSetter& set) {
                set.put(name, windowOf<W>(m, d).*control, field(p));
            }};
}
// For values held directly on Project.
template <class W, class C, class T>
Binding bind(const char* name, C W::*control, T Project::*member) {
    return bindField(
        name, control, [member](auto& p) -> auto& { return p.*member; });
}
// For the list and combo states kept under Project::lists.
template <class W, class C, class T>
Binding bind(const char* name, C W::*control, T Project::Lists::*member) {
    return bindField(
        name, control, [member](auto& p) -> auto& { return p.lists.*member; });
}

// Every project control, in the order they are shown: `before` ahead of the
// tables and generation values, `after` behind them.
struct Bindings {
    // `before` is shown ahead of the caller's `between` step and `after` behind it; reading runs
    // both in the same order.
    std::vector<Binding> before, after;
};

const Bindings& bindings() {
    using M = frmMain;
    using P = Project;
    using L = Project::Lists;
    // Built once on first call; function-local static initialisation is thread-safe by the C++
    // standard. Vector order is the order controls are set.
    static const Bindings all = {
        {
            bind("eFilename", &M::eFilename, &P::eFilename),
            bind("eODBCDSNName", &M::eODBCDSNName, &P::eODBCDSNName),
            bind("eDSNName", &M::eDSNName, &P::eDSNName),
            bind("eConveretAccessdatabaseRadio", &M::eConveretAccessdatabaseRadio,
                 &P::eConveretAccessdatabaseRadio),
            bind("eConvertODBCdatabaseRadio", &M::eConvertODBCdatabaseRadio,
                 &P::eConvertODBCdatabaseRadio),
            bind("eConvertMYsqlRadio", &M::eConvertMYsqlRadio, &P::eConvertMYsqlRadio),
            bind("eConvertMSSQLserverRadio", &M::eConvertMSSQLserverRadio,
                 &P::eConvertMSSQLserverRadio),
            bind("eDSNIsVar", &M::eDSNIsVar, &P::eDSNIsVar),
            bind("eDSNIsASessionVar", &M::eDSNIsASessionVar, &P::eDSNIsASessionVar),
            bind("eDSNIsDSNLess", &M::eDSNIsDSNLess, &P::eDSNIsDSNLess),
            bind("eDSNisAString", &M::eDSNisAString, &P::eDSNisAString),
            bind("eDSNisMYSql", &M::eDSNisMYSql, &P::eDSNisMYSql),
            bind("eMySqlDatabaseISP", &M::eMySqlDatabaseISP, &P::eMySqlDatabaseISP),
            bind("eMySqlpasswordISP", &M::eMySqlpasswordISP, &P::eMySqlpasswordISP),
            bind("eMySqlserveraddressISP", &M::eMySqlserveraddressISP, &P::eMySqlserveraddressISP),
            bind("eMySqlusernameISP", &M::eMySqlusernameISP, &P::eMySqlusernameISP),
            bind("eFinalDSN", &M::eFinalDSN, &P::eFinalDSN),
            bind("eOutputfile", &M::eOutputfile, &P::eOutputfile),
            bind("eIsFramePage", &M::eIsFramePage, &P::eIsFramePage),
            bind("eShowKeyInListView", &M::eShowKeyInListView, &P::eShowKeyInListView),
            bind("eNameEnablePassword", &M::eNameEnablePassword, &P::eNameEnablePassword),
            bind("eHeaderText", &Design::eHeaderText, &P::eHeaderText),
            bind("efootertext", &Design::efootertext, &P::efootertext),
            bind("eWebmasterEmail", &Design::eWebmasterEmail, &P::eWebmasterEmail),
            bind("eWebmastertext", &Design::eWebmastertext, &P::eWebmastertext),
            bind("eHeadrAsMarquee", &Design::eHeadrAsMarquee, &P::eHeadrAsMarquee),
            bind("eFooterAsMarguee", &Design::eFooterAsMarguee, &P::eFooterAsMarguee),
            bind("eOwnMenuCreated", &Design::eOwnMenuCreated, &P::eOwnMenuCreated),
            bind("eFrameName", &M::eFrameName, &P::eFrameName),
            bind("eStyleSheetFilename", &M::eStyleSheetFilename, &P::eStyleSheetFilename),
            bind("eAllowAddRecords", &M::eAllowAddRecords, &P::eAllowAddRecords),
            bind("eAllowCopyRecords", &M::eAllowCopyRecords, &P::eAllowCopyRecords),
            bind("eAllowDeleterecs", &M::eAllowDeleterecs, &P::eAllowDeleterecs),
            bind("eAllowSaveRecords", &M::eAllowSaveRecords, &P::eAllowSaveRecords),
            bind("eAllowSearchInRecords", &M::eAllowSearchInRecords, &P::eAllowSearchInRecords),
            bind("eAllowHypelinkInListView", &M::eAllowHypelinkInListView,
                 &P::eAllowHypelinkInListView),
            bind("EAllowToPrint", &M::EAllowToPrint, &P::EAllowToPrint),
            bind("eUniqueKeyManuel", &M::eUniqueKeyManuel, &P::eUniqueKeyManuel),
            bind("eCreateCSSpage", &M::eCreateCSSpage, &P::eCreateCSSpage),
            bind("eCreateGlobalSub", &M::eCreateGlobalSub, &P::eCreateGlobalSub),
            bind("eCreateDefaultform", &M::eCreateDefaultform, &P::eCreateDefaultform),
            bind("eCreateEntryform", &M::eCreateEntryform, &P::eCreateEntryform),
            bind("eCreateListform", &M::eCreateListform, &P::eCreateListform),
            bind("eCreateSearchForm", &M::eCreateSearchForm, &P::eCreateSearchForm),
            bind("eCreateSQLpage", &M::eCreateSQLpage, &P::eCreateSQLpage),
            bind("eCreateThePrintPage", &M::eCreateThePrintPage, &P::eCreateThePrintPage),
            bind("eDatabases", &M::eDatabases, &L::eDatabases),
            bind("eListOfFields", &M::eListOfFields, &L::eListOfFields),
            bind("eListOfFIeldsSelected", &M::eListOfFIeldsSelected, &L::eListOfFIeldsSelected),
            bind("eListOfIndex", &M::eListOfIndex, &L::eListOfIndex),
            bind("eSearchField", &M::eSearchField, &L::eSearchField),
            bind("eManuelUniqeKey", &M::eManuelUniqeKey, &L::eManuelUniqeKey),
            bind("eKeysort", &M::eKeysort, &L::eKeysort),
            // The lists' handlers reset the sort direction: it comes after them.
            {[](const frmMain& m, const Design&, Project& p) {
                 // Reading keeps both buttons' values.
                 p.eSortAscending = m.eSortAscending.Value();
                 p.eSortDescending = m.eSortDescending.Value();
             },
             [](frmMain& m, Design&, const Project& p, ControlSetter& set) {
                 set("eSortDescending", [&] {
                     (p.eSortDescending ? m.eSortDescending : m.eSortAscending).setValue(true);
                 });
             }},
        },
        {
            bind("eEntryFormHeader", &Design::eEntryFormHeader, &P::eEntryFormHeader),
            bind("eSearchFormHeader", &Design::eSearchFormHeader, &P::eSearchFormHeader),
            bind("eListFormHeader", &Design::eListFormHeader, &P::eListFormHeader),
            bind("ePrintformheader", &Design::ePrintformheader, &P::ePrintformheader),
            bind("eLoginFromheader", &Design::eLoginFromheader, &P::eLoginFromheader),
            bind("eMenuFormHeader", &Design::eMenuFormHeader, &P::eMenuFormHeader),
            bind("eVORNmenulayout", &Design::eVORNmenulayout, &P::eVORNmenulayout),
            bind("eMSAccessMenuLayout", &Design::eMSAccessMenuLayout, &P::eMSAccessMenuLayout),
            bind("eEntryFormVerticalAlignment", &Design::eEntryFormVerticalAlignment,
                 &P::eEntryFormVerticalAlignment),
            bind("eEntryFormHorizontalAlignment", &Design::eEntryFormHorizontalAlignment,
                 &P::eEntryFormHorizontalAlignment),
            // The picture field's list holds the chosen one only.
            {[](const frmMain& m, const Design&, Project& p) {
                 // The list holds at most the chosen field, so entry 0 is it; an empty list reads
                 // as no picture field.
                 p.eGraphichFieldName = m.eGraphichFieldName.ListCount() > 0
                                            ? m.eGraphichFieldName.List(0)
                                            : QString();
             },
             [](frmMain& m, Design&, const Project& p, ControlSetter& set) {
                 set("eGraphichFieldName", [&] {
                     // Clearing first ensures an empty name leaves the list empty rather than
                     // keeping a stale field.
                     m.eGraphichFieldName.Clear();
                     if (!p.eGraphichFieldName.isEmpty())
                         m.eGraphichFieldName.AddItem(p.eGraphichFieldName);
                 });
             }},
            bind("ePictureRows", &M::ePictureRows, &P::ePictureRows),
            bind("ePictureCols", &M::ePictureCols, &P::ePictureCols),
            bind("eLocationOfPicfilesOnServer", &M::eLocationOfPicfilesOnServer,
                 &P::eLocationOfPicfilesOnServer),
            bind("eFixPictureSize", &M::eFixPictureSize, &P::eFixPictureSize),
            bind("ePictureHeightInPixel", &M::ePictureHeightInPixel, &P::ePictureHeightInPixel),
            bind("ePictureWidhtInPixel", &M::ePictureWidhtInPixel, &P::ePictureWidhtInPixel),
            bind("eClickPictureForFUllScreen", &M::eClickPictureForFUllScreen,
                 &P::eClickPictureForFUllScreen),
            bind("ePictureBorderSize", &M::ePictureBorderSize, &P::ePictureBorderSize),
            bind("eDateFormatUS", &M::eDateFormatUS, &P::eDateFormatUS),
            bind("eDateFormatNonUS", &M::eDateFormatNonUS, &P::eDateFormatNonUS),
            bind("eDateMSSQLserver", &M::eDateMSSQLserver, &P::eDateMSSQLserver),
            bind("eDATEmySQLserver", &M::eDATEmySQLserver, &P::eDATEmySQLserver),
        }};
    return all;
}

} // namespace

Project ReadProject(const frmMain& frm, const styles::frmDesignMain& design) {
    Project p;
    // Both halves are read, `before` then `after`; unlike showing, nothing runs between them.
    for (const auto* half : {&bindings().before, &bindings().after})
        for (const Binding& b : *half)
            b.read(frm, design, p);
    // What the writers read, from the lists as read.
    p.eDatabases = selectedEntry(frm.eDatabases);
    p.eListOfIndex = selectedEntry(frm.eListOfIndex);
    p.eListOfFIeldsSelected = p.lists.eListOfFIeldsSelected.items;
    p.eSearchField = p.lists.eSearchField.items;
    p.eSearchFieldSelected = p.lists.eSearchField.selected;
    p.eManuelUniqeKey = p.lists.eManuelUniqeKey.text;
    p.eKeysort = p.lists.eKeysort.text;
    // These come from project-wide state, not from any control.
    p.SourceQuote = project::SourceIdentifierQuote();
    p.SourceDbms = project::SourceDbmsName();
    // Copies of the shared field property and style tables, so the Project does not depend on
    // later edits to them.
    p.FieldInfo = project::FieldInfo;
    p.FieldInfoCount = project::FieldInfoCount;
    p.CSSStyle = project::CSSStyle;
    return p;
}

Project ReadProject(const frmMain& frm) {
    // Uses the design window's default instance, which forms::Default provides.
    return ReadProject(frm, forms::Default<styles::frmDesignMain>());
}

bool ProjectOpen() {
    // True from a successful Main until MainForm is cleared.
    return MainForm != nullptr;
}

std::optional<Project> ReadProject() {
    // Returns nullopt instead of reading through a null main window.
    if (!MainForm)
        return std::nullopt;
    return ReadProject(*MainForm);
}

QStringList ShowProject(const Project& p, const std::function<void()>& between,
                        const QSet<QString>& keep) {
    // An empty list here means nothing was set, not that everything succeeded.
    if (!MainForm)
        return {};
    frmMain& m = *MainForm;
    styles::frmDesignMain& d = forms::Default<styles::frmDesignMain>();
    // One setter for both halves, so `failed` gathers names across the whole call.
    ControlSetter set(keep);
    for (const Binding& b : bindings().before)
        b.show(m, d, p, set);
    // An empty std::function is skipped; calling it would throw.
    if (between)
        between();
    for (const Binding& b : bindings().after)
        b.show(m, d, p, set);
    // Called directly, not through the setter, so it runs even when the picture field is kept and
    // an error in it is not caught here. Zero entries switches the options off.
    DisablePictureOptions(m, m.eGraphichFieldName.ListCount() == 0);
    // Names from both halves, in setting order.
    return set.failed;
}

} // namespace workbench
