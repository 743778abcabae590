// The standard icons of the main window's buttons: looked up once, or when
// first drawn, they show exactly what the style gives.
#include "workbench/Artwork.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace workbench;

// Every listed kind is fetched through both of the workbench's lookups and compared with the
// style's own icon.
TEST(Artwork, StandardIconsLookLikeTheStyles) {
    const QStyle::StandardPixmap kinds[] = {
        QStyle::SP_DirOpenIcon,        QStyle::SP_ArrowUp,
        QStyle::SP_ArrowDown,          QStyle::SP_DriveNetIcon,
        QStyle::SP_FileDialogInfoView, QStyle::SP_ToolBarHorizontalExtensionButton,
        QStyle::SP_DialogCloseButton,  QStyle::SP_MessageBoxWarning,
        QStyle::SP_DialogApplyButton,  QStyle::SP_ComputerIcon,
        QStyle::SP_FileIcon,           QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView};
    for (QStyle::StandardPixmap kind : kinds) {
        // The kind's enum number names the failing icon in the output.
        SCOPED_TRACE(static_cast<int>(kind));
        const QIcon style = QApplication::style()->standardIcon(kind);
        // standardIcon and standardIconWhenDrawn must both give a non-null icon that matches the
        // style exactly.
        for (const QIcon& ours : {standardIcon(kind), standardIconWhenDrawn(kind)}) {
            EXPECT_FALSE(ours.isNull());
            for (int size : {16, 32}) {
                // Sizes are compared first, then pixels. QImage equality compares every pixel, in
                // both the normal and the disabled look.
                EXPECT_EQ(ours.actualSize(QSize(size, size)), style.actualSize(QSize(size, size)));
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                    EXPECT_EQ(ours.pixmap(size, mode).toImage(), style.pixmap(size, mode).toImage())
                        << size << " " << mode;
            }
        }
    }
}
