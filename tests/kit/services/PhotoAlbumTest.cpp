/*
 * Checks that the shared photo album answers each save only after its answer delay. A scripted
 * refusal answers the next save only, and an image with no content is refused. A reset drops the
 * answers still owed and the saved images.
 */
#include "kit/services/PhotoAlbum.h"

#include <gtest/gtest.h>

#include "tests/kit/services/ServicesFixture.h"

namespace {

class PhotoAlbumTest : public ServicesFixture {
protected:
    void TearDown() override {
        // The album is a shared singleton, so it is cleared before the fixture resets the loop.
        album.reset();
        ServicesFixture::TearDown();
    }
    void save(const kit::Image& image) {
        album.saveImage(image, [this](const std::optional<std::string>& error) { answers.push_back(error); });
    }

    kit::PhotoAlbum& album = kit::PhotoAlbum::shared();
    std::vector<std::optional<std::string>> answers;
};

TEST_F(PhotoAlbumTest, AnswersLaterWithTheRefusalsScripted) {
    auto picture = kit::Image::filled({2, 2}, kit::Color::red());
    album.scriptRefusal("no access");
    save(picture);
    save(picture);
    save(kit::Image());
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    // All three answers come at once after answerDelay. The first save takes the scripted refusal,
    // the second succeeds and is the only image kept, and the empty image is refused.
    advance(kit::PhotoAlbum::answerDelay);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "no access");
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_EQ(answers[2], "no image");
    EXPECT_EQ(album.savedImages().size(), 1u);

    save(picture);
    album.reset();
    advance(1);
    EXPECT_EQ(answers.size(), 3u) << "a reset drops the answers still owed";
    EXPECT_TRUE(album.savedImages().empty());
}

}  // namespace
