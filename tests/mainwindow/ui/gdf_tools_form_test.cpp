// The ASEG-GDF items of the Tools menu, driven through the real window.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::WriteFileBytes;

class GdfToolsFormTest : public testing::Test {
 protected:
  std::string Open(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    WriteFileBytes(path, text);
    form_.OpenDataFile(path, true);
    return path;
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(GdfToolsFormTest, ItemsAreEnabledAndDoNothingWithoutATable) {
  EXPECT_TRUE(form_.MenuDFNfiledList->menuAction()->isEnabled());
  for (QAction* item : {form_.Savei3files1, form_.MenuDFNfiledShow, form_.Savenamfile1, form_.MenuTryDFNLoad,
                        form_.MenuSaveGDF}) {
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    item->trigger();
  }
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(GdfToolsFormTest, ExportShowsItsDefinitionAndReportsOnlyASuccess) {
  const std::string path = Open("t.csv", "A,B\n1,2.5\n3,4.25\n");
  prompts_.AnswerText(folder_.File("out.dat"));
  form_.MenuSaveGDF->trigger();
  ASSERT_FALSE(prompts_.Log().empty());
  EXPECT_EQ(prompts_.Log()[0].request.fileName, path + ".DAT");
  EXPECT_TRUE(prompts_.Saw("Completed OK!"));
  EXPECT_EQ(form_.MemoDFN->toPlainText().toStdString(),
            "DEFN 1 ST=RECD,RT=;A:I3:NULL=-9,NAME=A\nDEFN 2 ST=RECD,RT=;B:F6.2:NULL=-9.99,NAME=B\n"
            "DEFN 3 ST=RECD,RT=;END DEFN");
  EXPECT_EQ(ReadFileBytes(folder_.File("out.dat")), "  1  2.50\r\n  3  4.25\r\n");

  // An output in a folder that does not exist: a message and no success.
  prompts_.Clear();
  prompts_.AnswerText(folder_.File("none/out.dat"));
  form_.MenuSaveGDF->trigger();
  EXPECT_FALSE(prompts_.Saw("Completed OK!"));
  EXPECT_TRUE(prompts_.Saw("Cannot write"));
  // A folder standing at the output's name.
  std::filesystem::create_directory(folder_.File("dir.dat"));
  prompts_.Clear();
  prompts_.AnswerText(folder_.File("dir.dat"));
  form_.MenuSaveGDF->trigger();
  EXPECT_FALSE(prompts_.Saw("Completed OK!"));
}

TEST_F(GdfToolsFormTest, TryDfnLoadNamesTheColumnsAndEnablesTheTabHeader) {
  Open("plain.txt", "1 10.5\n2 11.25\n");
  form_.MenuTryDFNLoad->trigger();
  // No sibling: the table stays and the item is left disabled.
  EXPECT_EQ(form_.CurrentTable->RawLine(0), "1 10.5");
  EXPECT_FALSE(form_.MenuSaveMapInfoTabHeader->isEnabled());

  WriteFileBytes(folder_.File("line.dfn"), "DEFN 1 ST=RECD,RT=;FID:I4\r\nDEFN 2 ST=RECD,RT=;X:F8.2\r\n");
  Open("line.txt", "1 10.5\n2 11.25\n");
  form_.MenuTryDFNLoad->trigger();
  EXPECT_EQ(form_.CurrentTable->RawLine(0), "FID,X");
  EXPECT_EQ(form_.StringGrid->Cell(1, 0), "X");
  EXPECT_TRUE(form_.MenuSaveMapInfoTabHeader->isEnabled());

  // The field table of the definition itself.
  Open("def.dfn", "DEFN 1 ST=RECD,RT=;FID:I4\r\nDEFN 2 ST=RECD,RT=;X:F8.2\r\n");
  form_.MenuDFNfiledShow->trigger();
  EXPECT_EQ(form_.StringGrid->ColCount(), 8);
  EXPECT_EQ(form_.StringGrid->Cell(7, 2), "5-12");
  form_.Savenamfile1->trigger();
  EXPECT_EQ(ReadFileBytes(folder_.File("def.nam")), "FID\r\nX\r\n");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST_F(GdfToolsFormTest, BlockShreddingRunsTwiceWithTheCommentsOnceAndSavesBothMemos) {
  EXPECT_EQ(form_.EditBlockStarter->text().toStdString(), "$Rx");
  EXPECT_EQ(form_.EditDataBlockEnd->text().toStdString(), " ");
  form_.LoadusingStrictCommaDelimited1->trigger();
  const std::string path = Open("b.txt", "note\n$Rx 1\n$MEM: 7 m\nT,V\n1,2\n");
  form_.BitBtn1->click();
  form_.BitBtn1->click();
  EXPECT_EQ(form_.MemoBlock->toPlainText().toStdString(), "Read,T,V\n7,1,2");
  EXPECT_EQ(form_.MemoCOMM->toPlainText().toStdString(), "COMM note");

  prompts_.AnswerText(folder_.File("out.csv"));
  prompts_.AnswerText(std::nullopt);
  form_.Button1->click();
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].request.fileName, path + "_BLOCK_FIXED.csv");
  EXPECT_EQ(prompts_.Log()[1].request.fileName, path + "_BLOCK_FIXED.des");
  EXPECT_EQ(ReadFileBytes(folder_.File("out.csv")), "Read,T,V\r\n7,1,2\r\n");
}

TEST_F(GdfToolsFormTest, BlockShreddingSavesBytesThatAreNotUtf8AsTheyCame) {
  form_.LoadusingStrictCommaDelimited1->trigger();
  Open("latin.txt", "caf\xE9 note\n$Rx 1\n$MEM: 7 m\nT,V\n1,25\xB0\n2,30\xB0\n");
  form_.BitBtn1->click();
  // Shown as Latin-1, saved as the original bytes; a line the user edits is saved as typed.
  EXPECT_EQ(form_.MemoBlock->toPlainText(), QString::fromUtf8("Read,T,V\n7,1,25\u00B0\n7,2,30\u00B0"));
  QString edited = form_.MemoBlock->toPlainText();
  edited.replace(QString::fromUtf8("7,2,30\u00B0"), QString::fromUtf8("7,2,31\u00B0"));
  form_.MemoBlock->setPlainText(edited);
  prompts_.AnswerText(folder_.File("out.csv"));
  prompts_.AnswerText(folder_.File("out.des"));
  form_.Button1->click();
  EXPECT_EQ(ReadFileBytes(folder_.File("out.csv")), "Read,T,V\r\n7,1,25\xB0\r\n7,2,31\xC2\xB0\r\n");
  EXPECT_EQ(ReadFileBytes(folder_.File("out.des")), "COMM caf\xE9 note\r\n");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
