/*
 * Checks that the image memory cache counts its cost in bytes and evicts the least recently used
 * images once that cost exceeds the limit.
 */
#include "kit/net/ImageMemoryCache.h"

#include <gtest/gtest.h>

namespace {

// 10 x 10 pixels: 400 bytes each.
kit::Image square(const kit::Color& color) {
    return kit::Image::filled({10, 10}, color);
}

TEST(ImageMemoryCacheTest, EvictsTheLeastRecentlyUsedPastTheLimit) {
    kit::ImageMemoryCache cache;
    cache.setLimit(800);
    cache.put("a", square(kit::Color::red()));
    cache.put("b", square(kit::Color::rgb(0, 1, 0)));
    ASSERT_TRUE(cache.get("a"));  // now "b" is the oldest
    // Adding "c" raises the cost to 1200, above 800, so "b", the least recently used, is evicted
    // and the cost drops back to 800.
    cache.put("c", square(kit::Color::rgb(0, 0, 1)));

    EXPECT_TRUE(cache.get("a"));
    EXPECT_FALSE(cache.get("b"));
    EXPECT_TRUE(cache.get("c"));
    EXPECT_EQ(cache.cost(), 800u);
}

TEST(ImageMemoryCacheTest, ReplacingAndShrinkingKeepTheCostRight) {
    kit::ImageMemoryCache cache;
    cache.put("a", square(kit::Color::red()));
    cache.put("a", kit::Image::filled({20, 10}, kit::Color::red()));
    // The 20x10 image costs 800, and replacing "a" drops its old 400 instead of adding to it.
    EXPECT_EQ(cache.cost(), 800u);

    cache.put("b", square(kit::Color::rgb(0, 1, 0)));
    // Adding "b" brought the cost to 1200; a limit of 500 evicts "a", the least recent, and leaves
    // 400.
    cache.setLimit(500);
    EXPECT_FALSE(cache.get("a"));
    EXPECT_TRUE(cache.get("b"));

    // At 40000 bytes this image alone exceeds the limit, so it is not kept, and "b" stays cached.
    cache.put("huge", kit::Image::filled({100, 100}, kit::Color::rgb(0, 0, 1)));
    EXPECT_FALSE(cache.get("huge"));
    EXPECT_TRUE(cache.get("b"));
}

}  // namespace
