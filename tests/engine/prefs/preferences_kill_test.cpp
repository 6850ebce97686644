/*
 * Kills a process with SIGKILL while it saves over and over, then checks that the file still loads
 * and holds one complete save. Each round forks a child that continues from the generation on disk
 * and sends a byte through a pipe after each finished save. The parent waits for the first byte,
 * sleeps for a short varying time, kills and reaps the child, then loads the file itself. Since
 * generations carry on through the file, each round must end above the last.
 */
#include "engine/prefs/preferences.h"

#include "engine/log/log.h"
#include "tests/engine/prefs/test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::prefs::Preferences;

constexpr int kRounds = 80;
constexpr int kSlots = 16;

// Every save writes one whole generation; a file mixing two would show here.
void writeGeneration(Preferences& prefs, int generation) {
    prefs.setInt("generation", generation);
    // Halving is exact in a float while the generation stays within 2^24, so the reader can
    // compare for equality.
    prefs.setFloat("half", static_cast<float>(generation) * 0.5f);
    for (int slot = 0; slot < kSlots; ++slot) prefs.setInt("slot" + std::to_string(slot), generation + slot);
    // Size changes with the generation so a cut or stale tail shows too.
    prefs.setString("payload", std::string(1000 + generation % 4000, static_cast<char>('a' + generation % 26)));
}

// Repeats the formulas of writeGeneration, so change the two together. The -1 defaults make a
// missing key fail, as no expected value is negative.
void expectWholeGeneration(const Preferences& prefs, int generation) {
    EXPECT_EQ(prefs.getFloat("half", -1.0f), static_cast<float>(generation) * 0.5f);
    for (int slot = 0; slot < kSlots; ++slot) {
        EXPECT_EQ(prefs.getInt("slot" + std::to_string(slot), -1), generation + slot) << slot;
    }
    EXPECT_EQ(prefs.getString("payload"),
              std::string(1000 + generation % 4000, static_cast<char>('a' + generation % 26)));
}

// Saves forever, reporting each finished save on `saved`; dies by the parent's
// SIGKILL, or by SIGPIPE once the parent stops listening.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, int saved) {
    Preferences prefs(file);
    for (int generation = prefs.getInt("generation") + 1;; ++generation) {
        writeGeneration(prefs, generation);
        // _exit skips the exit handlers and buffered output inherited from the parent through
        // fork. The codes 2 and 3 tell a failed save from a failed report.
        if (!prefs.save()) ::_exit(2);
        // The parent reads just one byte, so the pipe may fill up; EAGAIN is then ignored and
        // saving goes on.
        if (::write(saved, "s", 1) < 0 && errno != EAGAIN) ::_exit(3);
    }
}

// Kills and reaps the child when a fatal assertion leaves the test early. The pid > 0 test matters
// because kill with 0 or -1 signals whole groups of processes.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST(PreferencesKilledWhileSaving, AlwaysLeaveTheLastCompleteSave) {
    prefs_test::TempFolder temp;
    const auto file = temp.folder() / "prefs.json";
    {
        // Generation 0 is on disk first, so the first child starts at 1.
        Preferences seed(file);
        writeGeneration(seed, 0);
        ASSERT_TRUE(seed.save());
    }

    int lastGeneration = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        Child child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(pipeEnds[0]);
            ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
            saveUntilKilled(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        // The parent has closed its own write end, so a child that dies before its first save
        // causes end of file here rather than a hang.
        char ack = 0;
        const bool childSaved = ::read(pipeEnds[0], &ack, 1) == 1;
        // Spread the kill over the next few saves rather than always hitting the same phase.
        std::this_thread::sleep_for(std::chrono::microseconds((round * 137) % 2000));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        // The child is already reaped and its pid may be reused, so the destructor must not signal
        // it.
        child.pid = -1;
        ::close(pipeEnds[0]);
        ASSERT_TRUE(childSaved);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        engine::log::Capture capture;
        Preferences loaded(file);
        // A damaged or unreadable file would have been logged. The message calls front() only on
        // failure, when there is a line to show.
        ASSERT_TRUE(capture.lines().empty()) << capture.lines().front();
        const int generation = loaded.getInt("generation", -1);
        // The byte proved that at least one new save finished in this round, so an equal number
        // means it was lost.
        ASSERT_GT(generation, lastGeneration) << "a save the child finished was lost";
        expectWholeGeneration(loaded, generation);
        lastGeneration = generation;
    }
}

}  // namespace
