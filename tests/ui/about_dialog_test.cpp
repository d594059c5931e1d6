// Window tests of the About box's icon: the whole 32-pixel application icon
// shows, at the font size the window tests run with, which gives a smaller
// icon place in dialog units than the picture.

#include "res/commands.h"
#include "ui/about_dialog.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

TEST(AboutBox, ShowsTheWholeIcon)
{
    AboutDialog box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QLabel* iconLabel = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            iconLabel = label;
    ASSERT_NE(iconLabel, nullptr);
    const QImage icon =
        QIcon(QString::fromUtf8(AppIcon32Path)).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_GE(iconLabel->width(), icon.width());
    EXPECT_GE(iconLabel->height(), icon.height());
    // The label lies inside the box, so nothing of it is cut by the box.
    EXPECT_TRUE(box.rect().contains(iconLabel->geometry()));

    // Every opaque pixel of the icon shows as it is, the far columns and
    // rows (which a narrow label cuts off) among them.
    const QImage shown = iconLabel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_GE(shown.width(), icon.width());
    ASSERT_GE(shown.height(), icon.height());
    int farPixels = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb expected = icon.pixel(x, y);
            if (qAlpha(expected) != 255)
                continue;
            EXPECT_EQ(shown.pixel(x, y), expected) << x << "," << y;
            if (x >= icon.width() - 6 || y >= icon.height() - 6)
                ++farPixels;
        }
    }
    EXPECT_GT(farPixels, 0);  // the comparison reached the far edges
}
