#pragma once

#include <gtest/gtest.h>

#include "client/core/NetWork.h"
#include "client/core/User.h"
#include "client/core/WeakDictionary.h"
#include "client/location/QBLocationServie.h"
#include "tests/support/AppHarness.h"

namespace qb {

// A client test: the app harness, plus a session and registry as a new run has them.
class ClientTest : public ::testing::Test {
protected:
    ClientTest() {
        WeakDictionary::removeAllObjects();
        User::shareInstance().restore();
        NetWork::upLoadUrlHead();
        QBLocationServie::sharedLocationService().reset();
    }
    ~ClientTest() override { WeakDictionary::removeAllObjects(); }

    qbtest::AppHarness app;
};

}  // namespace qb
