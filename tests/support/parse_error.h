// The check that a scenario parse fails as it should: at that line, with that message.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "scenario/tokens.h"

namespace testing_support {

// Runs f, which must throw a ParseError with this line and message; what names the case.
template <class F>
void expectParseError(F f, int line, const std::string& message, const std::string& what) {
    try {
        f();
        ADD_FAILURE() << "no error for " << what;
    } catch (const scenario::ParseError& e) {
        EXPECT_EQ(e.line, line) << what;
        EXPECT_EQ(e.what(), message) << what;
    }
}

}  // namespace testing_support
