// The game binary's command line at its edges: values no session can run are refused with a clear
// message and exit code 2, and a recording never overwrites the script it replays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The limits are one day, 24 * 3600 = 86400 seconds, and the same day at 60 frames a second, 86400
// * 60 = 5184000 frames. The rows try values just past each limit and far past it; 99999999999
// does not even fit in 32 bits.
TEST(CommandLineBinary, DurationsBeyondADayAreRefusedBeforeAnythingRuns) {
    TempDir dir;
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--seconds 1e300", "--seconds takes a number of seconds from 0 to 86400"},
        {"--seconds 1e7 --stats STATS", "--seconds takes a number of seconds from 0 to 86400"},
        {"--seconds 86400.5", "--seconds takes a number of seconds from 0 to 86400"},
        {"--frames 99999999999", "--frames takes a whole number of frames from 0 to 5184000"},
        {"--frames 5184001 --stats STATS", "--frames takes a whole number of frames from 0 to 5184000"},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        // STATS stands for a path inside the temporary folder, known only at run time; 5 is the
        // length of the word. Rows without it pass through unchanged.
        if (const auto at = args.find("STATS"); at != std::string::npos) args.replace(at, 5, dir.str() + "/s.json");
        const auto run =
            testing_support::runGame("--headless --data-dir " + dir.str() + "/data " + args, dir.str() + "/log.txt");
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        // A stats file would show that a session had started before the arguments were refused.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.json")) << c.args;
    }
    // The edge itself is a session like any other (run here for one frame's worth of its meaning).
    EXPECT_EQ(
        testing_support::runGame("--headless --seconds 0.01 --data-dir " + dir.str() + "/data", dir.str() + "/log.txt")
            .status,
        0);
}

// Comparing the two paths as text would catch only the first spelling. Resolving dots and symbolic
// links still leaves the hard link, which is a second real name for the same file, so the check
// has to recognise the file itself.
TEST(CommandLineBinary, ARecordOntoTheReplayedScriptIsRefusedHoweverThePathIsSpelt) {
    TempDir dir;
    dir.write("scripts/input.txt", "10 back\n");
    std::filesystem::create_symlink(dir.path() / "scripts" / "input.txt", dir.path() / "link.txt");
    std::filesystem::create_hard_link(dir.path() / "scripts" / "input.txt", dir.path() / "hard.txt");
    const std::string input = dir.str() + "/scripts/input.txt";
    for (const std::string& record :
         {input, dir.str() + "/scripts/./input.txt", dir.str() + "/scripts/../scripts/input.txt",
          dir.str() + "/link.txt", dir.str() + "/hard.txt"}) {
        const auto run = testing_support::runGame(
            "--headless --frames 20 --input " + input + " --record " + record + " --data-dir " + dir.str() + "/data",
            dir.str() + "/log.txt");
        EXPECT_EQ(run.status, 2) << record;
        EXPECT_NE(run.output.find("--record must not overwrite the --input file"), std::string::npos) << record;
        // The refusal must come before the record file is opened for writing, because opening
        // would already empty the script. The file is shared by all rounds, so it is read back
        // after each.
        EXPECT_EQ(testing_support::readFile(input), "10 back\n") << record;
    }
    // Another name in the same folder is accepted, so the refusal concerns the file and not its
    // folder.
    EXPECT_EQ(testing_support::runGame("--headless --frames 20 --input " + input + " --record " + dir.str() +
                                           "/scripts/copy.txt --data-dir " + dir.str() + "/data",
                                       dir.str() + "/log.txt")
                  .status,
              0);
}

// Without --data-dir the run needs a folder of its own under TMPDIR. The first three values cannot
// hold one: a path that does not exist, a regular file, and /proc, where no folder can be made.
// The last run gets a usable TMPDIR and must succeed.
TEST(CommandLineBinary, AHeadlessRunWithNoTempFolderToMakeStopsWithAMessageAndRemovesNothing) {
    TempDir dir;
    dir.write("a-file", "x");
    // Someone's folder at the name an older release fell back to.
    dir.write("tarmiro/theirs.txt", "precious");
    for (const std::string& tmpdir : {dir.str() + "/nonexistent", dir.str() + "/a-file", std::string("/proc")}) {
        // The third argument goes before the game's command. If timeout has to end a hanging run
        // the status is 124, so the check for 1 fails instead of the test waiting forever.
        const auto run = testing_support::runGame("--headless --frames 5", dir.str() + "/log.txt",
                                                  "TMPDIR=" + tmpdir + " timeout 60");
        EXPECT_EQ(run.status, 1) << tmpdir << "\n" << run.output;
        EXPECT_NE(run.output.find("give a data folder with --data-dir"), std::string::npos) << tmpdir << run.output;
    }
    const auto run = testing_support::runGame("--headless --frames 5", dir.str() + "/log.txt",
                                              "TMPDIR=" + dir.str() + " timeout 60");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(testing_support::readFile(dir.path() / "tarmiro/theirs.txt"), "precious");
    // Only the top level is counted, so tarmiro is one entry whatever it holds, and a folder left
    // behind by the run would raise the number.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4)
        << "the run's own folder went at its end, and only it";
}

// Each input would trap a plain read in its own way: /dev/zero never ends, opening a pipe that has
// no writer blocks, and a folder has no text to read. The file's kind must be checked before its
// content is touched.
TEST(CommandLineBinary, AnInputThatIsNoRegularFileIsRefusedWithoutWaitingOrFillingMemory) {
    TempDir dir;
    const std::string fifo = dir.str() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& input : {std::string("/dev/zero"), fifo, dir.str()}) {
        const auto run =
            testing_support::runGame("--headless --frames 5 --input " + input + " --data-dir " + dir.str() + "/data",
                                     dir.str() + "/log.txt", "timeout 20");
        EXPECT_EQ(run.status, 2) << input << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot read the input file " + input), std::string::npos) << run.output;
    }
}

TEST(CommandLineBinary, BesideTheBotAnInputFileMaySayOnlyWhatHappensToTheApp) {
    TempDir dir;
    // Both scripts begin with the same focus line, so it is the touch, which would play against
    // the bot, that gets this one refused.
    dir.write("plays.txt", "10 focus lost\n20 touch 0 began 540 300\n");
    dir.write("app.txt", "10 focus lost\n20 background\n30 foreground\n40 network off\n");
    const auto plays = testing_support::runGame(
        "--headless --frames 60 --autoplay --input " + dir.str() + "/plays.txt --data-dir " + dir.str() + "/data",
        dir.str() + "/log.txt");
    EXPECT_EQ(plays.status, 2) << plays.output;
    EXPECT_NE(plays.output.find("give --input or --autoplay, not both"), std::string::npos) << plays.output;
    // Focus, background and network events happen to the app and do not steer the game, so they
    // may run beside the bot.
    const auto app = testing_support::runGame(
        "--headless --frames 60 --autoplay --input " + dir.str() + "/app.txt --data-dir " + dir.str() + "/data",
        dir.str() + "/log.txt");
    EXPECT_EQ(app.status, 0) << app.output;
}

}  // namespace
