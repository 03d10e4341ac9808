// Application and device facts: links go to the system's handler as an argument vector, memory comes
// from the system, quitting stops the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/services/settings.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks what the application module tells the game about its device and what it passes on to the
// system. Links are followed in stages: the filter that accepts, rewrites or refuses them, then
// openUrl with a fake spawner, then the real spawning of a process. The device facts are compared
// with small files written for the purpose. The folder made here serves those tests: its name
// joins the process id and the test name, so parallel runs don't collide. It must be created
// inside a running test, starts empty and is deleted with the object.
struct ScratchDir {
  fs::path path;
  ScratchDir() {
    path = fs::temp_directory_path() / ("roadcrew_device_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() { fs::remove_all(path); }
};

TEST(Links, OnlyWebAndStoreLinksReachTheHandler) {
  struct Row {
    const char* url;
    const char* handed;  // empty: refused
  };
  // Shell characters pass through untouched, because the link travels as one argument that no
  // shell reads. Spaces, newlines, non-ASCII letters and anything starting with a dash are
  // refused. The scheme is matched in either case, but the link is handed on as it was written.
  // Store links become web addresses, and a search gets "&c=apps" added.
  const std::vector<Row> rows = {
      {"https://example.com/privacy", "https://example.com/privacy"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://example.com/a?b=c#d", "HTTPS://example.com/a?b=c#d"},
      {"https://example.com/?q=$(reboot);x|y`z`", "https://example.com/?q=$(reboot);x|y`z`"},
      {"market://details?id=com.roadcrew.game", "https://play.google.com/store/apps/details?id=com.roadcrew.game"},
      {"market://dev?id=123", "https://play.google.com/store/apps/dev?id=123"},
      {"market://search?q=pub:Maker", "https://play.google.com/store/search?q=pub:Maker&c=apps"},
      {"", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"-https://example.com", ""},
      {"--help", ""},
      {"example.com", ""},
      {"https://", ""},
      {"https:///path", ""},
      {"https:example.com", ""},
      {"market://", ""},
      {"https://example.com/a b", ""},
      {"https://example.com/\n--new-window", ""},
      {"https://exämple.com", ""},
  };
  for (const Row& r : rows) {
    std::string reason;
    EXPECT_EQ(linkForSystemHandler(r.url, reason), r.handed) << r.url;
    // A reason is given exactly when the link is refused. The string is declared inside the loop
    // so that one row's reason can't be taken for the next one's.
    EXPECT_EQ(reason.empty(), *r.handed != '\0') << r.url << ": " << reason;
  }
  std::string reason;
  // Made only of permitted characters, so its length of 3020 is what gets it refused.
  EXPECT_EQ(linkForSystemHandler("https://example.com/" + std::string(3000, 'a'), reason), "");
}

TEST(Links, OpenUrlHandsAnArgumentVectorToTheSpawner) {
  Engine e;
  AppModule& a = e.module<AppModule>();
  std::vector<std::vector<std::string>> calls;
  // Records the call and claims success, so no process is started.
  a.setSpawner([&](const std::vector<std::string>& argv, std::string&) {
    calls.push_back(argv);
    return true;
  });
  EXPECT_FALSE(a.openUrl("https://example.com/?a=1;rm -rf"));  // a space: refused
  EXPECT_TRUE(a.openUrl("https://example.com/?a=1&b=$(id)"));
  EXPECT_FALSE(a.openUrl("ftp://example.com"));
  EXPECT_TRUE(a.openUrl("market://details?id=com.roadcrew.game"));
  // Four links were tried and two were refused before the spawner was asked. The ASSERT protects
  // the indexing below.
  ASSERT_EQ(calls.size(), 2u);
  // The program and the link are separate arguments, so "&" and "$(id)" arrive as plain text.
  EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/?a=1&b=$(id)"}));
  EXPECT_EQ(calls[1][1], "https://play.google.com/store/apps/details?id=com.roadcrew.game");
  EXPECT_TRUE(e.log().contains("Device: opening link https://example.com/?a=1&b=$(id)"));

  a.setSpawner([](const std::vector<std::string>&, std::string& error) {
    error = "no handler";
    return false;
  });
  // The link itself is acceptable; the false comes from the spawner, and its error text ends up in
  // the log line.
  EXPECT_FALSE(a.openUrl("https://example.com"));
  EXPECT_TRUE(e.log().contains("Device: couldn't open link 'https://example.com': no handler"));
}

TEST(Links, SimulatedRunsStartNoHandler) {
  Engine e;  // the simulated clock, as headless runs and tests have
  // Returns true although nothing was started, so game code takes the same path as it would with a
  // real handler.
  EXPECT_TRUE(e.module<AppModule>().openUrl("https://example.com"));
  EXPECT_TRUE(e.log().contains("Device: a simulated run starts no link handler"));
}

TEST(Links, SpawningPassesArgumentsWithoutAShell) {
  ScratchDir dir;
  // Through a shell this would make "x" here and "y" in the working folder; without one, one file
  // whose name holds the whole argument.
  const fs::path file = dir.path / "x;touch y";
  std::string error;
  const int pid = spawnProcess({"touch", file.string()}, error);
  ASSERT_GT(pid, 0) << error;
  int status = 0;
  // The child is ours to wait for. Waiting also makes sure that touch has finished before the
  // folder is inspected.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(dir.path / "x"));

  // A program that can't be found is reported by the call itself as -1; the caller doesn't have to
  // wait for an exit code. An empty argument list gives -1 too.
  EXPECT_EQ(spawnProcess({"roadcrew-no-such-program"}, error), -1);
  EXPECT_NE(error.find("roadcrew-no-such-program"), std::string::npos) << error;
  EXPECT_EQ(spawnProcess({}, error), -1);
  EXPECT_FALSE(spawnDetached({"roadcrew-no-such-program"}, error));
}

TEST(Device, MemorySizeComesFromTheSystem) {
  Engine e;
  EXPECT_GT(e.module<AppModule>().systemMemoryMb(), 0);
  EXPECT_EQ(e.module<AppModule>().systemMemoryMb(), readMemTotalMb("/proc/meminfo"));

  ScratchDir dir;
  auto write = [&](const char* name, const char* text) {
    std::ofstream(dir.path / name) << text;
    // The temporary stream has closed by now, so the whole text is in the file before the path is
    // handed to the reader.
    return dir.path / name;
  };
  // The value is divided by 1024: 3072000 kB is 3000 MB. The entry is found on the second line and
  // behind several spaces.
  EXPECT_EQ(readMemTotalMb(write("ok", "MemFree: 10 kB\nMemTotal:       3072000 kB\n")), 3000);
  // Zero stands for an unknown size: no entry, a value that isn't a number and a missing file all
  // give it.
  EXPECT_EQ(readMemTotalMb(write("none", "MemFree: 10 kB\n")), 0);
  EXPECT_EQ(readMemTotalMb(write("junk", "MemTotal: lots\n")), 0);
  EXPECT_EQ(readMemTotalMb(dir.path / "missing"), 0);
}

TEST(Device, FactsAndSettings) {
  Engine e;
  AppModule& a = e.module<AppModule>();
  EXPECT_FALSE(a.version().empty());
  EXPECT_EQ(a.orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(a.reachability(), Reachability::ViaLocalAreaNetwork);
  a.setReachability(Reachability::NotReachable);
  EXPECT_EQ(a.reachability(), Reachability::NotReachable);
  a.setSleepTimeout(AppModule::kNeverSleep);
  EXPECT_EQ(a.sleepTimeout(), AppModule::kNeverSleep);
  a.vibrate();
  a.vibrate();
  EXPECT_EQ(a.vibrationCount(), 2);
  EXPECT_EQ(e.log().count("Device: vibrate"), 2u);

  Engine offline;
  // Changed before this engine's application module is first used, so the module starts out
  // unreachable.
  offline.module<RunSettings>().settings.reachable = false;  // as settings.json can say
  EXPECT_EQ(offline.module<AppModule>().reachability(), Reachability::NotReachable);
}

TEST(Device, QuitEndsTheRun) {
  Engine e;
  struct Quitter : Component {
    int frames = 0;
    void update() override {
      if (++frames == 3) engine().module<AppModule>().quit();
    }
  };
  auto* q = e.createObject("exit")->addComponent<Quitter>();
  // Ten seconds would be some 600 frames. The count of 3 below shows that the run ends with the
  // frame in which quit() was called.
  e.runFor(10);
  EXPECT_TRUE(e.module<AppModule>().quitRequested());
  EXPECT_TRUE(e.stopRequested());
  EXPECT_EQ(q->frames, 3);
}

}  // namespace
