#include "project/StyleTable.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "project/ValueRecord.h"
#include "runtime/Error.h"

namespace project {

rt::Table CSSStyle;

namespace {

// Row r of CSSStyle belongs to entry r - 1, so reordering entries would make the rows of stored
// tables no longer match their tree nodes. Each key is the class name, "_", then the element kind.
const std::array<StyleClassNode, StyleClassCount> kTree = {{
    {"menupage_1", "Menu page"},
    {"menupagetableheader_1-1", "Table header"},
    {"menupagetable_1-2", "Tabel"},
    {"menupagetablelabel_1-3", "Field label"},
    {"menupagetablefield_1-4", "Input field"},
    {"menupagebutton_1-5", "Button"},
    {"formpage_1", "Form page"},
    {"formpagetableheader_1-1", "Table header"},
    {"formpagetable_1-2", "Tabel"},
    {"formpagetablelabel_1-3", "Field label"},
    {"formpagetablefield_1-4", "Input field"},
    {"formpagebutton_1-5", "Button"},
    {"formpagetablefielderror_1-6", "Error validation on input field"},
    {"searchpage_1", "Search page"},
    {"searchpagetableheader_1-1", "Table header"},
    {"searchpagetable_1-2", "Tabel"},
    {"searchpagetablelabel_1-3", "Field label"},
    {"searchpagetablefield_1-4", "Input field"},
    {"searchpagebutton_1-5", "Button"},
    {"searchpageresultheader_1-7", "Result header"},
    {"searchpageresultline_1-8", "Result line"},
    {"searchpageresultlinealt_1-9", "Result line alternate"},
    {"searchpageresultlinehover_1-10", "Result line hover"},
    {"listpage_1", "List view"},
    {"listpagetableheader_1-1", "Table header"},
    {"listpagetable_1-2", "Tabel"},
    {"listpagetablelabel_1-3", "Field label"},
    {"listpagetablefield_1-4", "Input field"},
    {"listpagebutton_1-5", "Button"},
    {"listpageresultheader_1-7", "List header"},
    {"listpageresultline_1-8", "List line"},
    {"listpageresultlinealt_1-9", "List line alternate"},
    {"listpageresultlinehover_1-10", "List line hover"},
    {"sqlpage_1", "SQL page"},
    {"sqlpagetableheader_1-1", "Table header"},
    {"sqlpagetable_1-2", "Tabel"},
    {"sqlpagetablelabel_1-3", "Field label"},
    {"sqlpagetablefield_1-4", "Input field"},
    {"sqlpagebutton_1-5", "Button"},
}};

// The -1 for a character that is not a hexadecimal digit lets HtmlToColor reject the whole text.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

const std::array<StyleClassNode, StyleClassCount>& StyleClassTree() {
    return kTree;
}

QString StyleClassName(const QString& key) {
    // For example, "menupagetable_1-2" gives the name "menupagetable" and the kind "1-2". A key
    // without "_" is all name, and its kind is a null QString.
    const qsizetype at = key.indexOf(QLatin1Char('_'));
    return at < 0 ? key : key.left(at);
}

QString StyleClassKind(const QString& key) {
    const qsizetype at = key.indexOf(QLatin1Char('_'));
    return at < 0 ? QString() : key.mid(at + 1);
}

void ResetStyleTable() {
    CSSStyle.redim(StyleClassCount + 1, StyleSlotCount - 1);
    const QString black = QStringLiteral("#000000");
    const QString width = QStringLiteral("1");
    const rt::Value ticked(int16_t(1));
    for (int r = 1; r <= StyleClassCount; ++r) {
        auto set = [r](int slot, const rt::Value& v) { CSSStyle.at(r, slot) = v; };
        set(ClassKey, QString::fromLatin1(kTree[r - 1].key));
        set(FontName, QStringLiteral("Default font"));
        set(FontStyle, QStringLiteral("Normal"));
        set(FontColor, black);
        set(BackgroundColor, QStringLiteral("#FFFFFF"));
        set(BorderMode, QStringLiteral("None"));
        set(BorderLineStyle, QStringLiteral("solid"));
        set(BoxBorderWidth, width);
        // This relies on each side's slots being consecutive (on, width, colour). For example,
        // TopBorderOn 10 gives width slot 11 and colour slot 12.
        for (int side : {TopBorderOn, RightBorderOn, LeftBorderOn, BottomBorderOn}) {
            set(side, ticked);
            set(side + 1, width);
            set(side + 2, black);
        }
        set(BackgroundPicture, QString(""));
        set(BoxBorderColor, black);
    }
}

QString ColorToHtml(long Color) {
    if (Color < 0 || Color > 0xFFFFFF)
        return QStringLiteral("#000000");
    // Red comes from the low byte and is written first. For example, 0x0000FF gives "#FF0000" and
    // 0x80FF gives "#FF8000".
    return QStringLiteral("#%1%2%3")
        .arg(Color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((Color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((Color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

long HtmlToColor(const QString& Html) {
    // The length and "#" checks come before any at() call, so the digit reads below stay inside
    // the text.
    if (Html.size() != 7 || Html.at(0) != QLatin1Char('#'))
        return 0;
    long channels[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hexDigit(Html.at(1 + 2 * i));
        const int lo = hexDigit(Html.at(2 + 2 * i));
        if (hi < 0 || lo < 0)
            return 0;
        channels[i] = hi * 16 + lo;
    }
    // The first pair goes into the low byte, the inverse of ColorToHtml. For example, "#FF8000"
    // gives 0xFF | 0x80 << 8 = 0x80FF.
    return channels[0] | channels[1] << 8 | channels[2] << 16;
}

void CheckStyleTable(const rt::Table& table) {
    // count1 and count2 count from index 0, so at least 40 rows and 24 slots are required. The
    // message reports the shape that was found.
    if (!table.dimensioned() || table.count1() < StyleClassCount + 1 ||
        table.count2() < StyleSlotCount)
        throw rt::Error(rt::Error::BadFileFormat,
                        QStringLiteral("Bad file format: not a style table (%1 x %2 cells)")
                            .arg(table.count1())
                            .arg(table.count2()));
}

QStringList AdoptStyleTable(rt::Table table) {
    CheckStyleTable(table);
    QStringList cleared;
    // Row 0 is skipped. count1 of the given table is used, so every extra row of a larger table is
    // scanned too.
    for (int row = 1; row < table.count1(); ++row) {
        const QString picture = table.at(row, BackgroundPicture).toString();
        if (picture.isEmpty() || platform::IsPictureFile(picture.toStdString()))
            continue;
        cleared << table.at(row, ClassKey).toString() + QStringLiteral(": ") + picture;
        table.at(row, BackgroundPicture) = rt::Value(QString());
    }
    CSSStyle = std::move(table);
    return cleared;
}

std::filesystem::path DefaultTemplateFile() {
    return platform::ProgramFolder() / "defaultemplate.dat";
}

bool ReadDefaultTemplate() {
    const auto file = DefaultTemplateFile();
    std::error_code ec;
    // With the error_code overload, a failed existence check counts as a missing file instead of
    // throwing.
    if (!std::filesystem::exists(file, ec))
        return false;
    rt::Table t = LoadArrayBodyFromFile(file);
    try {
        CheckStyleTable(t);
    } catch (const rt::Error& e) {
        // Rethrows with the same error number and the file path added. CSSStyle is assigned only
        // after the check passes.
        throw rt::Error(e.number(), e.description() + QStringLiteral(" (") +
                                        QString::fromStdString(file.string()) + QLatin1Char(')'));
    }
    CSSStyle = std::move(t);
    return true;
}

QStringList StyleTextsNotKept() {
    // The properties a user types or picks by name; the others are numbers,
    // colours and switches.
    const auto property = [](int slot) {
        switch (slot) {
        case FontName:
            return QStringLiteral("font");
        case BackgroundPicture:
            return QStringLiteral("background picture");
        default:
            return QStringLiteral("property %1").arg(slot);
        }
    };
    QStringList lines;
    for (const TextNotKept& t : TextsNotKept(CSSStyle)) {
        // The ClassKey slot is checked with inRange before it is read. An example result line is
        // "menupage_1, font: " followed by the text.
        const QString key =
            CSSStyle.inRange(t.row, ClassKey) ? CSSStyle.at(t.row, ClassKey).toString() : QString();
        lines << QStringLiteral("%1, %2: %3").arg(key, property(t.col), t.text);
    }
    return lines;
}

void WriteDefaultTemplate() {
    const auto file = DefaultTemplateFile();
    std::error_code ec;
    // A failure to create the folder is not thrown here. The save is still attempted.
    std::filesystem::create_directories(file.parent_path(), ec);
    SaveArrayBodyToFile(file, CSSStyle);
}

} // namespace project
