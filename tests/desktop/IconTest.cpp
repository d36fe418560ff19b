// The icon as desktops and the window get it: each PNG is the size its hicolor folder says,
// with a clear background outside the rounded tile, and the window's built-in copy decodes.
#include "engine/render/ImageFile.h"
#include "engine/runtime/WindowIcon.h"

#include <gtest/gtest.h>
#include <string>

namespace jobsite {
namespace {

TEST(IconTest, EachSizeIsWhatItsFolderSays) {
    for (int size : {48, 128, 256}) {
        SCOPED_TRACE(size);
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        Image icon;
        ASSERT_TRUE(ImageFile::readPng(
            std::string(JOBSITE_CONTENT_DIR) + "/../desktop/icons/" + dir + "/jobsite.png", icon));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        EXPECT_EQ(icon.at(0, 0, 3), 0) << "the corner should be transparent";
        EXPECT_EQ(icon.at(size / 2, size / 2, 3), 255) << "the middle should be opaque";
    }
}

TEST(IconTest, TheWindowIconIsBuiltIn) {
    Image icon;
    ASSERT_TRUE(ImageFile::decodePng(windowIconPng(), icon));
    EXPECT_EQ(icon.width, 128);
    EXPECT_EQ(icon.channels, 4);
}

} // namespace
} // namespace jobsite
