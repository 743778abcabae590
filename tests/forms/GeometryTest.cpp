// Geometry in twips (15 per pixel), measured from the container's own
// top-left corner: the window's client area, a frame, a tab control.
#include "FormsTestSupport.h"

#include "forms/Controls.h"

#include <QApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace forms;

namespace {

class frmGeometry : public Form {
public:
    Frame fraBox{this, "fraBox", "Box"};
    TabControl tabPages{this, "tabPages", 3};

    frmGeometry() : Form("frmGeometry") {
        setClientSize(9000, 7500);
        fraBox.Move(150, 150, 3000, 3000);
        tabPages.Move(3300, 150, 5400, 6000);
    }
};

struct Place {
    const char* name;
    std::function<Container*(frmGeometry&)> container;
    // The widget that the control's position is measured from.
    std::function<QWidget*(frmGeometry&)> origin;
};

const Place places[] = {
    {"window", [](frmGeometry& f) -> Container* { return &f; },
     [](frmGeometry& f) { return f.containerWidget(); }},
    {"frame", [](frmGeometry& f) -> Container* { return &f.fraBox; },
     [](frmGeometry& f) { return f.fraBox.widget(); }},
    {"first tab", [](frmGeometry& f) { return f.tabPages.page(0); },
     [](frmGeometry& f) { return f.tabPages.widget(); }},
    {"last tab", [](frmGeometry& f) { return f.tabPages.page(2); },
     [](frmGeometry& f) { return f.tabPages.widget(); }},
};

struct Rect {
    int left, top, width, height;
};

Rect twips(const Control& c) {
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

void expectRect(const Control& c, Rect r) {
    EXPECT_EQ(c.Left(), r.left);
    EXPECT_EQ(c.Top(), r.top);
    EXPECT_EQ(c.Width(), r.width);
    EXPECT_EQ(c.Height(), r.height);
}

// Design pixels on the screen, at the scale of the font in use.
int onScreen(int designPixels) {
    return static_cast<int>(std::lround(designPixels * designScale()));
}

// Runs check on a fresh window for every container, with the window shown
// first and not.
void inEveryPlace(const std::function<void(frmGeometry&, const Place&)>& check) {
    for (bool shown : {false, true}) {
        for (const auto& p : places) {
            SCOPED_TRACE(testing::Message() << p.name << (shown ? ", shown" : ", hidden"));
            frmGeometry form;
            Load(form);
            if (shown)
                formstest::showAndSettle(form);
            check(form, p);
        }
    }
}

TEST(Geometry, MoveAndThePropertiesRoundTripInEveryContainer) {
    inEveryPlace([](frmGeometry& form, const Place& p) {
        TextBox box(p.container(form), "txt");
        box.Move(600, 900, 1500, 300);
        expectRect(box, {600, 900, 1500, 300});
        EXPECT_EQ(box.widget()->size(), QSize(onScreen(100), onScreen(20)));

        box.setLeft(1200);
        expectRect(box, {1200, 900, 1500, 300});
        box.setTop(450);
        expectRect(box, {1200, 450, 1500, 300});
        box.setWidth(2250);
        expectRect(box, {1200, 450, 2250, 300});
        box.setHeight(750);
        expectRect(box, {1200, 450, 2250, 750});
        box.Move(30, 45);
        expectRect(box, {30, 45, 2250, 750});

        // Reading back and setting again keeps the control in place.
        const Rect before = twips(box);
        box.Move(box.Left(), box.Top(), box.Width(), box.Height());
        expectRect(box, before);

        // Settling later (the window is shown after the move) moves nothing.
        formstest::showAndSettle(form);
        expectRect(box, before);
        // Where it really sits, in pixels from the container's corner.
        const QPoint at = box.widget()->mapTo(p.origin(form), QPoint(0, 0));
        EXPECT_EQ(at, QPoint(onScreen(2), onScreen(3)));
    });
}

TEST(Geometry, ControlsShowWithTheirContainerWhenEverTheyAreMade) {
    inEveryPlace([](frmGeometry& form, const Place& p) {
        TextBox box(p.container(form), "txt");
        Label hidden(p.container(form), "lbl");
        hidden.setVisible(false);
        EXPECT_TRUE(box.Visible());
        EXPECT_FALSE(hidden.Visible());
        formstest::showAndSettle(form);
        if (p.container(form) == form.tabPages.page(2))
            form.tabPages.setTab(2);
        QApplication::processEvents();
        EXPECT_TRUE(box.widget()->isVisible());
        EXPECT_FALSE(hidden.widget()->isVisible());
    });
}

TEST(Geometry, TwipsSnapToTheNearestPixel) {
    struct Case {
        int set;
        int read;
    };
    const Case cases[] = {{0, 0},   {7, 0},       {8, 15},   {22, 15},
                          {23, 30}, {1000, 1005}, {-8, -15}, {-7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        formstest::Window form;
        Label label(&form, "lbl");
        label.Move(c.set, c.set, 600 + c.set, 600 + c.set);
        EXPECT_EQ(label.Left(), c.read);
        EXPECT_EQ(label.Top(), c.read);
        EXPECT_EQ(label.Width(), 600 + c.read);
        EXPECT_EQ(label.Height(), 600 + c.read);
    }
}

TEST(Geometry, ANegativeSizeKeepsTheCurrentOne) {
    formstest::Window form;
    CommandButton b(&form, "cmd");
    b.Move(0, 0, 1200, 450);
    b.Move(150, 300, -1, 600);
    expectRect(b, {150, 300, 1200, 600});
    b.Move(150, 300, 900);
    expectRect(b, {150, 300, 900, 600});
}

TEST(Geometry, WindowSizeAndClientArea) {
    frmGeometry form;
    Load(form);
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        if (shown)
            formstest::showAndSettle(form);
        form.Move(1500, 750, 6000, 4500);
        QApplication::processEvents();
        EXPECT_EQ(form.Left(), 1500);
        EXPECT_EQ(form.Top(), 750);
        EXPECT_EQ(form.Width(), 6000);
        EXPECT_EQ(form.Height(), 4500);
        form.setWidth(7500);
        form.setHeight(5250);
        QApplication::processEvents();
        EXPECT_EQ(form.Width(), 7500);
        EXPECT_EQ(form.Height(), 5250);
        EXPECT_EQ(form.Left(), 1500);
        EXPECT_EQ(form.Top(), 750);
        form.setClientSize(4500, 3000);
        QApplication::processEvents();
        EXPECT_EQ(form.ScaleWidth(), 4500);
        EXPECT_EQ(form.ScaleHeight(), 3000);
    }
}

} // namespace

// Windows are designed for an 8 pt dialog font; a wider font enlarges every
// size and position by one factor, and what was set reads back unchanged.
TEST(Geometry, DesignGeometryScalesToTheFont) {
    struct Case {
        double scale;
        QRect pixels; // of Move(600, 900, 1500, 300)
    };
    const Case cases[] = {{1.0, {40, 60, 100, 20}},
                          {1.234, {49, 74, 123, 25}},
                          {1.5, {60, 90, 150, 30}},
                          {2.0, {80, 120, 200, 40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        setDesignScale(c.scale);
        formstest::Window form;
        form.setClientSize(6000, 4500);
        EXPECT_EQ(form.containerWidget()->size(),
                  QSize(static_cast<int>(std::lround(400 * c.scale)),
                        static_cast<int>(std::lround(300 * c.scale))));
        EXPECT_EQ(form.ScaleWidth(), 6000);
        EXPECT_EQ(form.ScaleHeight(), 4500);
        TextBox box(&form, "txt");
        box.Move(600, 900, 1500, 300);
        EXPECT_EQ(box.widget()->geometry(), c.pixels);
        // Any value on the design grid, negative ones too.
        for (int t : {0, 15, 45, 600, 1005, 12330, -15, -300}) {
            SCOPED_TRACE(t);
            box.Move(t, t, 600 + t, 600 + t);
            expectRect(box, {t, t, 600 + t, 600 + t});
        }
    }
    setDesignScale(0);
}

TEST(Geometry, TheScaleFollowsTheApplicationFont) {
    const QFont original = QApplication::font();
    struct Case {
        double points;
        double atLeast;
        double atMost;
    };
    // A small font never shrinks the design; a font twice as large about
    // doubles it.
    const Case cases[] = {{4, 1.0, 1.0}, {18, 1.9, 3.0}, {36, 3.8, 6.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        QFont f = original;
        f.setPointSizeF(c.points);
        QApplication::setFont(f);
        setDesignScale(0);
        EXPECT_GE(designScale(), c.atLeast);
        EXPECT_LE(designScale(), c.atMost);
    }
    QApplication::setFont(original);
    setDesignScale(0);
}

TEST(Geometry, ASizeSetWhileHiddenIsTheOuterSizeOnceFramed) {
    formstest::Window form;
    Load(form);
    form.Move(1500, 1200, 6000, 4500);
    EXPECT_EQ(form.Width(), 6000);
    EXPECT_EQ(form.Height(), 4500);
    form.Show();
    QApplication::processEvents();
    const QSize frame = form.window()->frameGeometry().size() - form.window()->size();
    if (frame.isEmpty())
        GTEST_SKIP() << "this platform draws no window frames";
    EXPECT_EQ(form.Width(), 6000);
    EXPECT_EQ(form.Height(), 4500);
    Unload(form);
}

// A window never shown has no frame of its own yet; placing it, or setting
// its outer width alone, must not take the main window's frame off its inside.
TEST(Geometry, PlacingAWindowBeforeItIsFirstShownKeepsItsInside) {
    formstest::Window main(QStringLiteral("frmMainWindow"));
    Load(main);
    setMainWindow(&main);
    main.Show();
    QApplication::processEvents();
    const QSize frame = main.window()->frameGeometry().size() - main.window()->size();
    if (frame.isEmpty()) {
        setMainWindow(nullptr);
        GTEST_SKIP() << "this platform draws no window frames";
    }
    struct Case {
        const char* name;
        std::function<void(Form&)> place;
        int width; // the outer width set, in twips; -1 when left alone
    };
    const Case cases[] = {
        {"left and top",
         [](Form& f) {
             f.setLeft(1500);
             f.setTop(1200);
         },
         -1},
        {"width alone", [](Form& f) { f.setWidth(7500); }, 7500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formstest::Window dialog(QStringLiteral("frmDialog"));
        Load(dialog);
        dialog.window()->resize(640, 480);
        c.place(dialog);
        dialog.Show();
        QApplication::processEvents();
        if (c.width < 0)
            EXPECT_EQ(dialog.window()->width(), 640);
        else
            EXPECT_EQ(dialog.Width(), c.width);
        EXPECT_EQ(dialog.window()->height(), 480);
        Unload(dialog);
    }
    setMainWindow(nullptr);
    Unload(main);
}
