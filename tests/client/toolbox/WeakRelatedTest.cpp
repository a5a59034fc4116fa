/*
 * Tests the weak relation helpers: setRelatedObject and relatedObject link one object to another
 * through WeakRelatedDictionary. The dictionary matches keys by object identity and keeps neither
 * side of a link alive. The fixture empties the shared dictionary before and after each test, so
 * every count starts at zero and no entry carries into the next test.
 */
#include "client/toolbox/WeakRelated.h"

#include <gtest/gtest.h>

#include "client/toolbox/WeakRelatedDictionary.h"
#include "kit/base/Log.h"

namespace qb {

namespace {

class WeakRelatedTest : public ::testing::Test {
protected:
    WeakRelatedTest() { WeakRelatedDictionary::removeAllObjects(); }
    ~WeakRelatedTest() override { WeakRelatedDictionary::removeAllObjects(); }

    std::shared_ptr<kit::Object> make() { return std::make_shared<kit::Object>(); }
};

// While the first related object lives, a second set is ignored. Once that object expires, the
// lookup yields null and a new set succeeds.
TEST_F(WeakRelatedTest, FirstRelatedObjectWinsWhileItLives) {
    auto owner = make(), first = make(), second = make();
    setRelatedObject(owner, first);
    setRelatedObject(owner, second);
    EXPECT_EQ(relatedObject(owner), first);

    first.reset();
    EXPECT_EQ(relatedObject(owner), nullptr);
    setRelatedObject(owner, second);
    EXPECT_EQ(relatedObject(owner), second);
}

// Either side can expire while still linked. The entry disappears together with its key, and the
// related object is freed as soon as the test drops its own reference.
TEST_F(WeakRelatedTest, HoldsNeitherObject) {
    auto owner = make(), related = make();
    std::weak_ptr<kit::Object> ownerWatch = owner, relatedWatch = related;
    setRelatedObject(owner, related);
    EXPECT_EQ(WeakRelatedDictionary::count(), 1u);

    owner.reset();
    EXPECT_TRUE(ownerWatch.expired());
    EXPECT_EQ(WeakRelatedDictionary::count(), 0u) << "the entry goes with its key";
    related.reset();
    EXPECT_TRUE(relatedWatch.expired());
}

// Each stored object is found by its key pointer. An object that was stored only as a value is not
// a key, so looking up x finds nothing.
TEST_F(WeakRelatedTest, KeysAreObjectsNotValues) {
    auto a = make(), b = make(), x = make(), y = make();
    WeakRelatedDictionary::addObject(x, a);
    WeakRelatedDictionary::addObject(y, b);
    EXPECT_EQ(WeakRelatedDictionary::objectForKey(a), x);
    EXPECT_EQ(WeakRelatedDictionary::objectForKey(b), y);
    EXPECT_EQ(WeakRelatedDictionary::objectForKey(x), nullptr);
}

// A null object and a null key each log one line and store nothing. Asking relatedObject about
// null also yields null.
TEST_F(WeakRelatedTest, MissingObjectOrKeyIsLoggedAndNotStored) {
    kit::LogCapture log;
    auto key = make();
    WeakRelatedDictionary::addObject(nullptr, key);
    WeakRelatedDictionary::addObject(key, nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"object or key should not be nil.",
                                                     "object or key should not be nil."}));
    EXPECT_EQ(WeakRelatedDictionary::count(), 0u);
    EXPECT_EQ(relatedObject(nullptr), nullptr);
}

}  // namespace

}  // namespace qb
