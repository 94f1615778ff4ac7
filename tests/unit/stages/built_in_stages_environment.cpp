// Every unit test sees the built-in stages of the asset tree, wherever it runs from: rules of
// play read them as the game does.
#include <gtest/gtest.h>

#include "stages/stage_list.h"

namespace {

class BuiltInStagesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { LoadStageList(POMELANE_ASSETS); }
};

[[maybe_unused]] ::testing::Environment* const kBuiltInStages =
    ::testing::AddGlobalTestEnvironment(new BuiltInStagesEnvironment);

}  // namespace
