/*
 * Tests the shared simulated LocationManager and UserLocationService on top of it. A fix arrives
 * only after a delay on the main run loop, refusals fail with the denied code, an undetermined
 * status asks a scripted user answer, simultaneous requests are each answered once, a scripted
 * failure hits one request, and a stopped or destroyed service hears nothing more. FixOutcome
 * keeps the last fix or error and counts callbacks, so a test can check for exactly one answer.
 */
#include <optional>

#include "kit/services/UserLocationService.h"
#include "tests/kit/services/ServicesFixture.h"

using namespace kit;

namespace {

struct FixOutcome {
    std::optional<Location> fix;
    std::optional<ServiceError> error;
    int calls = 0;
};

// Both callbacks capture outcome by reference, so it must outlive the answer, which comes only
// when time is advanced.
void request(FixOutcome& outcome) {
    LocationManager::shared().requestLocation(
        [&](const Location& fix) { outcome.fix = fix, ++outcome.calls; },
        [&](const ServiceError& error) { outcome.error = error, ++outcome.calls; });
}

class LocationManagerTest : public ServicesFixture {};

}  // namespace

TEST_F(LocationManagerTest, FixArrivesLaterOnTheLoopAtTheSetPosition) {
    auto& manager = LocationManager::shared();
    manager.setAuthorizationStatus(AuthorizationStatus::Authorized);
    manager.setPosition({31.2363, 121.4802});
    FixOutcome outcome;
    request(outcome);
    EXPECT_EQ(outcome.calls, 0);
    // Running pending loop work alone isn't enough; the fix waits for kFixDelay.
    RunLoop::main().runPending();
    EXPECT_EQ(outcome.calls, 0) << "a fix takes a moment";
    advance(LocationManager::kFixDelay);
    ASSERT_TRUE(outcome.fix);
    EXPECT_EQ(outcome.fix->coordinate, (Coordinate{31.2363, 121.4802}));
    EXPECT_EQ(outcome.calls, 1);
}

TEST_F(LocationManagerTest, RefusalsFailSoonWithTheDeniedCode) {
    struct Case {
        AuthorizationStatus status;
        bool servicesOn;
    };
    // Three ways to refuse: denied, restricted, or location services off while authorized.
    for (auto [status, servicesOn] :
         {Case{AuthorizationStatus::Denied, true}, Case{AuthorizationStatus::Restricted, true},
          Case{AuthorizationStatus::Authorized, false}}) {
        // Reruns the fixture setup before each case, since all cases share one test body.
        SetUp();
        LocationManager::shared().setAuthorizationStatus(status);
        LocationManager::shared().setLocationServicesEnabled(servicesOn);
        FixOutcome outcome;
        request(outcome);
        EXPECT_EQ(outcome.calls, 0) << "never inside the call";
        advance(LocationManager::kRefusalDelay);
        // int(status) names the failing case.
        ASSERT_TRUE(outcome.error) << int(status);
        EXPECT_EQ(outcome.error->domain, LocationManager::kErrorDomain);
        EXPECT_EQ(outcome.error->code, LocationManager::kErrorDenied);
        EXPECT_FALSE(outcome.fix);
    }
}

// With no status set, the request asks the user; the scripted Denied answer reaches
// onAuthorizationChange and fails the request. After reset, with no answer scripted, the test
// expects the status to become Authorized and a fix to arrive.
TEST_F(LocationManagerTest, NotDeterminedAsksTheUserThenFollowsTheAnswer) {
    auto& manager = LocationManager::shared();
    std::optional<AuthorizationStatus> told;
    manager.onAuthorizationChange = [&](AuthorizationStatus status) { told = status; };
    manager.setUserAnswer(AuthorizationStatus::Denied);
    FixOutcome outcome;
    request(outcome);
    advance(1);
    EXPECT_EQ(told, AuthorizationStatus::Denied);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, LocationManager::kErrorDenied);

    manager.reset();
    FixOutcome granted;
    request(granted);
    advance(1);
    EXPECT_EQ(manager.authorizationStatus(), AuthorizationStatus::Authorized);
    EXPECT_TRUE(granted.fix);
}

// Two requests made before any answer each get exactly one callback, and none stays pending.
TEST_F(LocationManagerTest, SimultaneousRequestsAreEachAnsweredOnce) {
    LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Authorized);
    FixOutcome first, second;
    request(first);
    request(second);
    advance(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(first.fix && second.fix);
    EXPECT_EQ(LocationManager::shared().pendingRequests(), 0);
}

// The scripted failure goes to the first request only; the second one gets a fix.
TEST_F(LocationManagerTest, ScriptedFailureThenFixAgain) {
    auto& manager = LocationManager::shared();
    manager.setAuthorizationStatus(AuthorizationStatus::Authorized);
    manager.scriptFailure(
        {LocationManager::kErrorDomain, LocationManager::kErrorLocationUnknown, "no signal"});
    FixOutcome failed, fixed;
    request(failed);
    request(fixed);
    advance(1);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->description, "no signal");
    EXPECT_TRUE(fixed.fix);
}

// start is called twice, yet stopping inside the second update leaves exactly two reports over ten
// seconds, and the service is then not running.
TEST_F(LocationManagerTest, UserLocationServiceReportsUntilStopped) {
    LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Authorized);
    UserLocationService service;
    int updates = 0;
    service.onUpdate = [&](const Location&) {
        if (++updates == 2) service.stop();
    };
    service.start();
    service.start();
    advance(10);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(service.isRunning());
}

// The service is destroyed before the fix is due; its callback must never run.
TEST_F(LocationManagerTest, UserLocationServiceGoneBeforeTheAnswerHearsNothing) {
    LocationManager::shared().setAuthorizationStatus(AuthorizationStatus::Authorized);
    int updates = 0;
    {
        UserLocationService service;
        service.onUpdate = [&](const Location&) { ++updates; };
        service.start();
    }
    advance(2);
    EXPECT_EQ(updates, 0);
}
