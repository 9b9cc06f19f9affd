#pragma once
// The quiz bot playing the real game executable through its script driver.
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBotOf.h"

using QuizBot = QuizBotOf<GameProcess>;
