#include <gtest/gtest.h>

#include "platform/scripted_prompts.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(ScriptedPrompts, ReturnsScriptedAnswersInOrderAndRecordsTheQuestions) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  script.AnswerQuestion(PromptAnswer::Yes);
  script.AnswerText(std::string("/tmp/out.csv"));
  script.AnswerText(std::nullopt);

  EXPECT_EQ(Prompts().Question("Load all rows?", "Large File", PromptButtons::YesNoCancel,
                               PromptIcon::Question),
            PromptAnswer::Yes);
  EXPECT_EQ(Prompts().SaveFile({"Save As", "/tmp", "out.csv", "CSV (*.csv)", "csv"}),
            std::optional<std::string>("/tmp/out.csv"));
  EXPECT_EQ(Prompts().InputText("Null value", "Enter the null value", "-99999"), std::nullopt);
  // The script is used up: questions cancel, Yes/No questions answer No.
  EXPECT_EQ(Prompts().Question("Again?", "", PromptButtons::YesNoCancel, PromptIcon::Question),
            PromptAnswer::Cancel);
  EXPECT_EQ(Prompts().Question("Again?", "", PromptButtons::YesNo, PromptIcon::Question), PromptAnswer::No);
  Prompts().TimedMessage("Problem Reading File", "", 5000);

  ASSERT_EQ(script.Log().size(), 6u);
  EXPECT_EQ(script.Log()[0].kind, ScriptedPrompts::Kind::Question);
  EXPECT_EQ(script.Log()[0].text, "Load all rows?");
  EXPECT_EQ(script.Log()[0].title, "Large File");
  EXPECT_EQ(script.Log()[1].request.fileName, "out.csv");
  EXPECT_EQ(script.Log()[2].text, "Enter the null value");
  EXPECT_EQ(script.Log()[5].kind, ScriptedPrompts::Kind::TimedMessage);
  EXPECT_EQ(script.Log()[5].milliseconds, 5000);
  EXPECT_TRUE(script.Saw("Reading File"));
}

TEST(ScriptedPrompts, ScopeRestoresTheSilentDefault) {
  {
    ScriptedPrompts script;
    ScopedPrompts installed(script);
    ShowMessage("inside");
    EXPECT_EQ(script.Log().size(), 1u);
  }
  // The silent default answers without blocking.
  EXPECT_EQ(Prompts().Question("?", "", PromptButtons::YesNoCancel, PromptIcon::Question), PromptAnswer::Cancel);
  EXPECT_EQ(Prompts().OpenFile({}), std::nullopt);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
