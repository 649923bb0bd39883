#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/areas/area_read.h"

namespace zorblin::testing {

// The read succeeded and gave exactly these tags.
inline void ExpectTags(const AreaRead& read, const std::vector<std::string>& expected, const std::string& what) {
  EXPECT_TRUE(read.Ok()) << what << ": " << read.problem;
  EXPECT_EQ(read.tags.Size(), expected.size()) << what;
  for (const std::string& tag : expected) EXPECT_TRUE(read.tags.Contains(tag)) << what << ": " << tag;
}

// The read failed, and its reason contains `part`.
inline void ExpectProblem(const AreaRead& read, const std::string& part, const std::string& what) {
  EXPECT_FALSE(read.Ok()) << what;
  EXPECT_NE(read.problem.find(part), std::string::npos) << what << ": " << read.problem;
  EXPECT_EQ(read.tags.Size(), 0u) << what;
}

}  // namespace zorblin::testing
