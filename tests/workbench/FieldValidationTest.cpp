// The field validation dialog: the length rule, Apply and Close.
#include "FieldDialogTest.h"

#include <optional>

using namespace fielddialogs;
namespace Slot = project::FieldSlot;

namespace {

const QString MinimumTooBig =
    QStringLiteral("Minimum lenght can not be bigger than maximum lenght");
const QString MaximumTooSmall =
    QStringLiteral("Maximum lenght can not be less than minimum lenght");

rt::Value text(const char* t) {
    return rt::Value(QString::fromUtf8(t));
}
rt::Value flag(int v) {
    return rt::Value::integer(v);
}

class FieldValidationTest : public FieldDialogTest {
protected:
    // Two fields chosen, the validation dialog showing the second (length 10).
    void showName() {
        importFields({{"Id", "4", "NUMBER"}, {"Name", "10", "TEXT"}});
        choose({"Id", "Name"});
        showField(1, false, true);
        ASSERT_TRUE(validation().Visible());
        ASSERT_EQ(validation().eArrayIndex.Text(), QStringLiteral("2"));
    }
};

} // namespace

// Each case types into both length boxes, then picks a value in one of them, which is what
// triggers the check. The case lists the warnings expected, the texts both boxes must then hold,
// and where focus must end.
TEST_F(FieldValidationTest, TheLengthRule) {
    showName();
    frmFieldvalidation& f = validation();
    struct Case {
        const char* what;
        const char* minimum; // typed before the pick
        const char* maximum;
        bool pickMinimum;
        const char* picked;
        std::vector<QString> messages;
        const char* minimumAfter;
        const char* maximumAfter;
        forms::Control* focus; // null: not moved by the rule
    };
    // Trace of "minimum above the picked maximum": minimum 10 is typed, then maximum 5 is picked.
    // Since 10 > 5, one warning appears, the minimum resets to "1" and focus moves to it. For
    // "typed maximum below 1", picking minimum 3 against maximum 0 gives both warnings and resets
    // the boxes to 1 and 10, the field length from showName. Text that LengthChoice rejects (abc,
    // 70000) counts as no bound and raises nothing.
    const Case cases[] = {
        {"no minimum", "Do not check", "", false, "5", {}, "Do not check", "5", nullptr},
        {"no maximum", "", "Do not check", true, "5", {}, "5", "Do not check", nullptr},
        {"minimum above the picked maximum",
         "10",
         "",
         false,
         "5",
         {MinimumTooBig},
         "1",
         "5",
         &f.eFieldMustHaveAtLeast},
        {"picked minimum above the maximum",
         "",
         "5",
         true,
         "9",
         {MinimumTooBig},
         "1",
         "5",
         &f.eFieldMustHaveAtLeast},
        {"equal lengths", "5", "", false, "5", {}, "5", "5", nullptr},
        {"typed maximum below 1",
         "",
         "0",
         true,
         "3",
         {MinimumTooBig, MaximumTooSmall},
         "1",
         "10",
         &f.eFieldMustHaveMaximum},
        {"typed maximum that is no number", "", "abc", true, "3", {}, "3", "abc", nullptr},
        {"typed maximum beyond 16 bits", "", "70000", true, "3", {}, "3", "70000", nullptr},
        {"typed minimum that is no number", "x", "", false, "2", {}, "x", "2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both boxes are emptied before either is filled, so the first box set never meets the
        // previous case's text in the other box.
        f.eFieldMustHaveAtLeast.setText(QString());
        f.eFieldMustHaveMaximum.setText(QString());
        f.eFieldMustHaveAtLeast.setText(QString::fromUtf8(c.minimum));
        f.eFieldMustHaveMaximum.setText(QString::fromUtf8(c.maximum));
        // Focus is parked on a third control so the last check can tell whether the rule moved it;
        // a null focus expects it to stay here.
        f.eCanNotBeEmpty.SetFocus();
        // Expectations are queued before the pick because the boxes are raised during it. verify
        // then checks them in this order.
        for (const QString& message : c.messages)
            script->expectMsgBox(Title, message, Warning);
        pick(c.pickMinimum ? f.eFieldMustHaveAtLeast : f.eFieldMustHaveMaximum,
             QString::fromUtf8(c.picked));
        script->verify();
        EXPECT_EQ(f.eFieldMustHaveAtLeast.Text(), QString::fromUtf8(c.minimumAfter));
        EXPECT_EQ(f.eFieldMustHaveMaximum.Text(), QString::fromUtf8(c.maximumAfter));
        EXPECT_EQ(focusOf(f), (c.focus ? c.focus : &f.eCanNotBeEmpty)->widget());
    }
}

// LengthChoice trims spaces (" 7 " gives 7) and keeps 0 and negatives. It accepts 32767 but not
// 32768, the signed 16-bit limit. "Do not check" in either case, other text and the empty string
// all give no length.
TEST_F(FieldValidationTest, LengthChoices) {
    const struct {
        const char* text;
        std::optional<int> length;
    } cases[] = {{"Do not check", std::nullopt},
                 {"12", 12},
                 {" 7 ", 7},
                 {"0", 0},
                 {"-3", -3},
                 {"32767", 32767},
                 {"32768", std::nullopt},
                 {"abc", std::nullopt},
                 {"", std::nullopt},
                 {"do not check", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(workbench::LengthChoice(QString::fromUtf8(c.text)), c.length) << c.text;
}

// With nothing edited, Apply must leave the table equal to its snapshot, so every loaded value is
// written back unchanged.
TEST_F(FieldValidationTest, ApplyWithoutChangesStoresTheLoadedValuesBack) {
    showName();
    const rt::Table before = project::FieldInfo;
    validation().eApply.setValue(true);
    EXPECT_TRUE(project::FieldInfo == before);
}

TEST_F(FieldValidationTest, ApplyWritesTheFourRulesOnly) {
    showName();
    frmFieldvalidation& f = validation();
    f.eCanNotBeEmpty.setValue(1);
    pick(f.eFieldMustHaveAtLeast, QStringLiteral("2"));
    pick(f.eFieldMustHaveMaximum, QStringLiteral("8"));
    f.eMustbeAEmail.setValue(1);
    // The snapshot is taken after the edits, so only the four slots of column 2 may differ once
    // Apply runs.
    const rt::Table before = project::FieldInfo;
    f.eApply.setValue(true);

    const std::pair<int, rt::Value> written[] = {{Slot::CanNotBeEmpty, flag(1)},
                                                 {Slot::MinLength, text("2")},
                                                 {Slot::MaxLength, text("8")},
                                                 {Slot::MustBeEmail, flag(1)}};
    rt::Table expected = before;
    for (const auto& [slot, value] : written)
        expected.at(2, slot) = value;
    EXPECT_TRUE(project::FieldInfo == expected);
    // Apply keeps the dialog open.
    EXPECT_TRUE(f.Visible());

    // A typed length goes in as typed.
    f.eFieldMustHaveMaximum.setText(QStringLiteral("lots"));
    // Stored text skips LengthChoice: "lots" is written as typed, not refused or cleared.
    f.eApply.setValue(true);
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::MaxLength) == text("lots"));
}

// For a BOOLEAN field the empty-check box is disabled but still shows the stored 1. Apply must
// then leave the table as loaded, including the minimum length "1".
TEST_F(FieldValidationTest, DisabledRulesAreStoredAsLoaded) {
    importFields({{"Paid", "1", "BOOLEAN"}});
    project::SetFieldInfoCell(1, Slot::CanNotBeEmpty, flag(1));
    project::SetFieldInfoCell(1, Slot::MinLength, text("1"));
    choose({"Paid"});
    showField(0, false, true);
    ASSERT_FALSE(validation().eCanNotBeEmpty.Enabled());
    EXPECT_EQ(validation().eCanNotBeEmpty.Value(), 1);
    const rt::Table before = project::FieldInfo;
    validation().eApply.setValue(true);
    EXPECT_TRUE(project::FieldInfo == before);
}

TEST_F(FieldValidationTest, AFieldWithoutAColumnWritesIntoTheEmptyColumn) {
    importFields({{"Id", "4", "NUMBER"}});
    // "Ghost" was never imported and has no column, so the dialog reports index 0.
    choose({"Id", "Ghost"});
    showField(1, false, true);
    ASSERT_EQ(validation().eArrayIndex.Text(), QStringLiteral("0"));
    validation().eCanNotBeEmpty.setValue(1);
    const rt::Table before = project::FieldInfo;
    validation().eApply.setValue(true);
    // Column 0 receives all four rules: empty lengths, an unticked email box and the tick set
    // above.
    rt::Table expected = before;
    expected.at(0, Slot::CanNotBeEmpty) = flag(1);
    expected.at(0, Slot::MinLength) = text("");
    expected.at(0, Slot::MaxLength) = text("");
    expected.at(0, Slot::MustBeEmail) = flag(0);
    EXPECT_TRUE(project::FieldInfo == expected);
}

// After the re-import the dialog's old column belongs to "Y". Apply writes nothing, reloads from
// column 3 and drops the unapplied tick, so only the second Apply stores it.
TEST_F(FieldValidationTest, ApplyAfterANewImportWritesNothingIntoAnotherFieldsColumn) {
    showName();
    validation().eCanNotBeEmpty.setValue(1);
    // The field is now the third column; the second belongs to another field.
    importFields({{"X", "4", "TEXT"}, {"Y", "4", "TEXT"}, {"Name", "10", "TEXT"}});
    const rt::Table before = project::FieldInfo;
    validation().eApply.setValue(true);
    EXPECT_TRUE(project::FieldInfo == before);
    EXPECT_EQ(validation().eArrayIndex.Text(), QStringLiteral("3"));
    EXPECT_EQ(validation().eCanNotBeEmpty.Value(), 0);
    // Applied again, it now goes where the field is.
    validation().eCanNotBeEmpty.setValue(1);
    validation().eApply.setValue(true);
    EXPECT_TRUE(project::FieldInfoCell(3, Slot::CanNotBeEmpty) == flag(1));
    EXPECT_TRUE(project::FieldInfoCell(2, Slot::CanNotBeEmpty) == flag(0));
}

// Close must untick the main form's option, unload the dialog and discard the tick without
// touching the table.
TEST_F(FieldValidationTest, CloseLosesUnappliedRulesAndUnticksTheBox) {
    showName();
    validation().eCanNotBeEmpty.setValue(1);
    const rt::Table before = project::FieldInfo;
    validation().eClose.setValue(true);
    EXPECT_EQ(m->eShowFieldValidationOptions.Value(), 0);
    EXPECT_FALSE(forms::IsLoaded<frmFieldvalidation>());
    EXPECT_TRUE(project::FieldInfo == before);
    forms::collectUnloaded();

    // Ticking the option again reloads the dialog for the same field (caption "Name") with the
    // tick gone, so the closed dialog kept nothing.
    m->eShowFieldValidationOptions.setValue(1);
    ASSERT_TRUE(forms::IsLoaded<frmFieldvalidation>());
    EXPECT_TRUE(validation().Visible());
    EXPECT_EQ(validation().eCanNotBeEmpty.Value(), 0);
    EXPECT_EQ(validation().Caption(), QStringLiteral("Name"));
}
