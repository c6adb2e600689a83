/*
 * Tests MsgBoxSeam, which, while one is alive, answers MsgBox and InputBox calls in place of a
 * person and records each call. The parameterised case checks what an unscripted box gets from its
 * style alone. The later cases check the order of sources: a handler first, then the scripted
 * answers in call order, then the default. Each case makes a TempHome before its seam, and a
 * seam's effect ends with its scope.
 */
#include "TempHome.h"
#include "platform/forms/MsgBox.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::forms;

// One row of the table: the box's style, an optional Yes/No default to set on the seam, and the
// answer the box must return.
struct DefaultAnswerCase {
    const char* name;
    int style;
    int yesNoDefault; // 0: leave the seam's default
    int expected;
};

class MsgBoxDefaults : public ::testing::TestWithParam<DefaultAnswerCase> {};

TEST_P(MsgBoxDefaults, AnswersUnscriptedBoxesByTheirButtons)
{
    test::TempHome home;
    MsgBoxSeam seam;
    const DefaultAnswerCase c = GetParam();
    // A zero is skipped so the seam's own default stays; in "YesNoSaysNo" that default gives vbNo.
    if (c.yesNoDefault)
        seam.setYesNoDefault(c.yesNoDefault);
    EXPECT_EQ(MsgBox(QStringLiteral("text"), c.style), c.expected);
}

// The last argument names each instance after its row, so a failure reads as
// Styles/MsgBoxDefaults.AnswersUnscriptedBoxesByTheirButtons/YesNoSaysNo.
INSTANTIATE_TEST_SUITE_P(Styles, MsgBoxDefaults,
                         ::testing::Values(DefaultAnswerCase{"PlainOk", vbOKOnly, 0, vbOK},
                                           DefaultAnswerCase{"Critical", vbCritical, 0, vbOK},
                                           DefaultAnswerCase{"Information", vbInformation, 0, vbOK},
                                           DefaultAnswerCase{"YesNoSaysNo", vbYesNo, 0, vbNo},
                                           DefaultAnswerCase{"YesNoSetToYes", vbYesNo + vbQuestion, vbYes, vbYes},
                                           DefaultAnswerCase{"YesNoCancelSetToYes", vbYesNoCancel, vbYes, vbYes},
                                           DefaultAnswerCase{"OkCancel", vbOKCancel, 0, vbOK},
                                           DefaultAnswerCase{"RetryCancel", vbRetryCancel, 0, vbCancel}),
                         [](const ::testing::TestParamInfo<DefaultAnswerCase>& info) { return info.param.name; });

TEST(MsgBoxSeam, RecordsEveryBoxAndAnswersFromTheScriptFirst)
{
    test::TempHome home;
    MsgBoxSeam seam;
    // The queued answers are taken in call order: the first box gets vbYes and the second vbNo.
    seam.answer({vbYes, vbNo});
    EXPECT_EQ(MsgBox(QStringLiteral("File Already exists!!!\r\nWant to Override?"), vbYesNo,
                     QStringLiteral("Confirmation")),
              vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("again"), vbYesNo), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Parameter Saved")), vbOK); // script used up: default

    // Three boxes are recorded though the script held two, so every call is kept, scripted or not.
    ASSERT_EQ(seam.boxes().size(), 3);
    EXPECT_EQ(seam.boxes()[0].text, QStringLiteral("File Already exists!!!\r\nWant to Override?"));
    EXPECT_EQ(seam.boxes()[0].style, vbYesNo);
    EXPECT_EQ(seam.boxes()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(seam.boxes()[2].title, QStringLiteral("VANTORA")); // the default title
    // texts() gives the same text fields in call order.
    EXPECT_EQ(seam.texts(), QStringList({seam.boxes()[0].text, "again", "Parameter Saved"}));
    seam.clear();
    EXPECT_TRUE(seam.boxes().isEmpty());
}

TEST(MsgBoxSeam, TheHandlerSeesEachBoxBeforeTheScript)
{
    test::TempHome home;
    MsgBoxSeam seam;
    // A handler returning 0 passes the box on: "ask" takes vbYes from the handler, which leaves
    // the script's vbNo for "other", while seen shows that the handler was asked both times.
    seam.answer(vbNo);
    QStringList seen;
    seam.setHandler([&](const MsgBoxCall& call) {
        seen << call.text;
        return call.text == QLatin1String("ask") ? vbYes : 0;
    });
    EXPECT_EQ(MsgBox(QStringLiteral("ask"), vbYesNo), vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("other"), vbYesNo), vbNo); // handler passed: the script
    EXPECT_EQ(seen, QStringList({"ask", "other"}));
}

TEST(MsgBoxSeam, InputBoxAnswersFromItsScriptThenWithItsDefault)
{
    test::TempHome home;
    MsgBoxSeam seam;
    // One scripted input; the second InputBox falls back to its default "001".
    seam.answerInput(QStringLiteral("012"));
    EXPECT_EQ(InputBox(QStringLiteral("Branch?"), QStringLiteral("Branch"), QStringLiteral("001")),
              QStringLiteral("012"));
    EXPECT_EQ(InputBox(QStringLiteral("Again?"), QStringLiteral("Branch"), QStringLiteral("001")),
              QStringLiteral("001"));
    ASSERT_EQ(seam.inputs().size(), 2);
    EXPECT_EQ(seam.inputs()[0].prompt, QStringLiteral("Branch?"));
    EXPECT_EQ(seam.inputs()[0].title, QStringLiteral("Branch"));
    EXPECT_EQ(seam.inputs()[1].defaultText, QStringLiteral("001"));
    // InputBox calls go only to inputs(), never to boxes().
    EXPECT_TRUE(seam.boxes().isEmpty());
}

TEST(MsgBoxSeam, EndsWithItsScope)
{
    test::TempHome home;
    {
        MsgBoxSeam seam;
        seam.answer(vbYes);
        EXPECT_TRUE(MsgBoxSeam::active());
    }
    EXPECT_FALSE(MsgBoxSeam::active());
    MsgBoxSeam fresh; // nothing left over from the last one
    EXPECT_TRUE(fresh.boxes().isEmpty());
    // The vbYes queued in the inner seam is gone, so an unscripted Yes/No box gets vbNo.
    EXPECT_EQ(MsgBox(QStringLiteral("q"), vbYesNo), vbNo);
}
