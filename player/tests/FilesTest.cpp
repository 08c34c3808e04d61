// The player's own files under what users and hostile files do to them:
// read errors, files that never end, full disks, signals, lookalike games,
// planted links, odd settings files, planted libraries and kill -9 while it
// saves.
#include <X11/keysym.h>
extern "C" {
#include <libavformat/avformat.h>
}
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "PlayerProcess.h"
#include "XInput.h"

namespace kapplay::test {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a test can place a settings file before any player has made
// its folder. An existing file is cut and rewritten, and it is closed by the end of the statement,
// before a player is started on it.
void Put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The frames the test core played on its battery memory.
long Played(const std::string& battery) {
    // Anything but exactly 64 bytes gives -1. A missing file reads as empty, so waiting for a
    // count above 0 also covers the time before the first save.
    const std::string bytes = FileText(battery);
    if (bytes.size() != 64) return -1;
    // The count is little-endian: bytes 19 01 00 00 (hex) give 0x119, or 281 frames. Each byte
    // goes through uint8_t because a plain char may be signed, and the top one is widened to
    // uint32_t so that its shift cannot reach an int's sign bit.
    return static_cast<long>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8 |
                             static_cast<uint8_t>(bytes[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24);
}

// A small tmpfs mounted for the test; only root can mount one.
class Tmpfs {
public:
    // The folder is made even when the mount fails, so the caller must ask Mounted() before
    // relying on the size limit.
    Tmpfs(const std::string& path, const std::string& size) : path_(path) {
        fs::create_directories(path);
        mounted_ = geteuid() == 0 && mount("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~Tmpfs() {
        // MNT_DETACH takes the mount out of the tree even if a file on it is still open, so the
        // home folder around it can be removed afterwards.
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    // Fills it to the last byte.
    void Fill() {
        // Call this only when Mounted() holds: the loop stops at the first failed write, and on a
        // plain folder that would come only when the real disk is full.
        std::ofstream out(path_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

private:
    std::string path_;
    bool mounted_ = false;
};

class FilesTest : public ::testing::Test {
protected:
    // The environment holds the server's display name and the home's path, so the server has to
    // run before it is built.
    void SetUp() override {
        x_ = std::make_unique<XServer>();
        env_ = PlayerEnvironment(*x_, home_);
    }
    // The new process is started before the old object is dropped, so a test must end the earlier
    // player first, or two would share one home. A failed ASSERT here leaves only this helper, not
    // the test.
    void Start(const std::vector<std::string>& args = {}) {
        player_ = std::make_unique<PlayerProcess>(args, env_);
        ASSERT_EQ(player_->Ask("hold"), "ok");
    }
    void Quit() {
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
    // The disk core on a one-disk playlist, held.
    void StartDiskCore() {
        // Both files get the same bytes on every call. The save folder's name depends on them, so
        // a second start finds the battery memory of the first.
        Put(home_.Path() + "/red.img", "ff0000\n");
        Put(home_.Path() + "/disks.m3u", "red.img\n");
        Start({"--core", KAPPLAY_DISK_CORE, home_.Path() + "/disks.m3u"});
    }
    // Looked up afresh on each call, because the folder exists only once the player has made it.
    std::string Battery() { return SaveFolder(home_.Path(), "disks.m3u") + "/battery.srm"; }
    std::string Settings() { return home_.Path() + "/config/kapplay/settings.ini"; }

    // Members are destroyed in reverse order: the player goes first, then the X server, and the
    // home folder last, when neither uses it any more.
    TempHome home_;
    std::unique_ptr<XServer> x_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<PlayerProcess> player_;
};

// Slot n is stored in quick-(n+1).state, so the planted files quick-2 to quick-5 are slots 1 to 4.
// Slot 0 holds a real save that must still load after the four failures.
TEST_F(FilesTest, SlotsAndGamesThatAreNoFilesFailWithoutHangingOrEndingThePlayer) {
    Start();
    ASSERT_EQ(player_->Ask("quicksave 0"), "ok");
    const std::string folder = SaveFolder(home_.Path(), "kaptest.nes");
    ASSERT_FALSE(folder.empty());
    const std::string fifo = home_.Path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder + "/quick-2.state");                      // a folder: a read error
    fs::create_symlink(fifo, folder + "/quick-3.state");                  // never ends its open
    fs::create_symlink("/dev/zero", folder + "/quick-4.state");           // never ends its reading
    std::ofstream(folder + "/quick-5.state").close();
    fs::resize_file(folder + "/quick-5.state", 1ull << 30);               // sparse, 1 GB
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        // Ask returns an empty string when no answer comes in time, so a player that hangs on the
        // FIFO or on /dev/zero fails this comparison instead of blocking the test.
        EXPECT_EQ(player_->Ask("quickload " + std::to_string(slot)), "failed");
    }
    EXPECT_EQ(player_->Ask("quickload 0"), "ok");
    Quit();
    // A game or a playlist that is a FIFO is refused before any window.
    const std::string playlist = home_.Path() + "/fifo.m3u";
    ASSERT_EQ(mkfifo(playlist.c_str(), 0600), 0);
    for (const std::string& game : {fifo + ".nes", playlist}) {
        if (game != playlist) {
            ASSERT_EQ(mkfifo(game.c_str(), 0600), 0);
        }
        // Nobody ever opens the FIFO for writing, so a plain blocking open for reading would wait
        // forever. The refusal has to come before such an open.
        const Result result = RunPlayer({"--core", KAPPLAY_DISK_CORE, game}, env_);
        EXPECT_EQ(result.exitCode, 1) << result.errors;
        EXPECT_THAT(result.errors, ::testing::HasSubstr("not a game file"));
    }
}

TEST_F(FilesTest, FullDiskLeavesNoEmptyCaptureAndARecordingThatPlaysOrNone) {
    // Declared in the test body, so it is unmounted before the fixture removes the home folder
    // that contains it.
    Tmpfs disk(home_.Path() + "/full", "256k");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root (CI runs as root)";
    std::ostringstream settings;
    // The low byte is the key code and 0x200 stands for Ctrl: 0x7B | 0x200 is 635 for Ctrl+F12,
    // 0x7A | 0x200 is 634 for Ctrl+F11.
    settings << "[misc]\nscreen_capture_key = " << (0x7B | 0x200) << "\nmovie_capture_key = " << (0x7A | 0x200)
             << "\nscreen_capture_folder = " << home_.Path() << "/full\nmovie_capture_folder = " << home_.Path()
             << "/full\n";
    Put(Settings(), settings.str());
    Start();
    player_->Ask("step 10");
    std::istringstream target(player_->Ask("target"));
    std::string word, window;
    target >> word >> window;
    Display* d = x_->Connection();
    const uintptr_t id = std::stoul(window, nullptr, 16);
    // Without a window manager, keys go to the window under the pointer, so the pointer must be
    // over the game before the hotkeys are pressed.
    PointAt(d, id, 20, 40);
    // The player is held, so one frame is stepped while both keys are down. Releasing them before
    // that step would leave the frame no combination to see.
    const auto press = [&](unsigned long key) {
        Key(d, XK_Control_L, true);
        Key(d, key, true);
        player_->Ask("step 1");
        Key(d, key, false);
        Key(d, XK_Control_L, false);
    };
    // Filled only after the player has started and written its own files, so that the captures
    // alone meet the full disk.
    disk.Fill();
    press(XK_F12);
    // Room for the recording's start, not for all of it.
    fs::resize_file(home_.Path() + "/full/filler", fs::file_size(home_.Path() + "/full/filler") - 12 * 1024);
    press(XK_F11);
    // 1200 frames in all, asked for in steps of 30 so that each answer comes well within the time
    // Ask waits.
    for (int i = 0; i < 40; ++i) player_->Ask("step 30");
    press(XK_F11);
    Quit();
    // Finding nothing but the filler passes too: a recording may be given up, but one that is left
    // behind must open and hold packets.
    for (const auto& entry : fs::directory_iterator(home_.Path() + "/full")) {
        const std::string name = entry.path().filename().string();
        if (name == "filler") continue;
        SCOPED_TRACE(name);
        EXPECT_THAT(name, ::testing::EndsWith(".mp4")) << "no capture on a full disk";
        AVFormatContext* format = nullptr;
        ASSERT_EQ(avformat_open_input(&format, entry.path().c_str(), nullptr, nullptr), 0);
        int packets = 0;
        if (avformat_find_stream_info(format, nullptr) >= 0) {
            AVPacket* packet = av_packet_alloc();
            // Each packet read holds a reference to its data, which has to be released before the
            // next one is read into the same packet.
            while (av_read_frame(format, packet) >= 0) {
                ++packets;
                av_packet_unref(packet);
            }
            av_packet_free(&packet);
        }
        avformat_close_input(&format);
        EXPECT_GT(packets, 0) << "a recording kept is one that plays";
    }
}

TEST_F(FilesTest, BatteryMemoryIsSavedWhileItChangesOnSignalsAndWhenTheDisplayGoes) {
    // Free-running, it is written within a few seconds: kill -9 keeps it.
    Put(home_.Path() + "/red.img", "ff0000\n");
    Put(home_.Path() + "/disks.m3u", "red.img\n");
    // Started directly and not through Start(), which would hold it: here the frames must run by
    // themselves so that the periodic save happens.
    player_ = std::make_unique<PlayerProcess>(std::vector<std::string>{"--core", KAPPLAY_DISK_CORE, home_.Path() + "/disks.m3u"}, env_);
    ASSERT_TRUE(WaitFor([&] { return Played(Battery()) > 0; }));
    player_->Signal(SIGKILL);
    player_.reset();
    // Read again after the kill, since another save may have been written after the wait saw the
    // first. This is the count the next run continues from.
    long played = Played(Battery());
    EXPECT_GT(played, 0);
    // Ctrl+C, kill and a closed terminal end it with everything saved, and
    // by that signal.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        StartDiskCore();
        player_->Ask("step 25");
        player_->Signal(signal);
        // Wait reports a death by signal as 128 plus its number: 130 for SIGINT, 143 for SIGTERM,
        // 129 for SIGHUP. Each run loads the count of the one before, so from 100 the file goes to
        // 125, 150 and 175.
        EXPECT_EQ(player_->Wait(), 128 + signal);
        EXPECT_EQ(Played(Battery()), played + 25);
        played += 25;
    }
    // A display that goes away.
    StartDiskCore();
    player_->Ask("step 25");
    x_->Stop();
    int code = 0;
    // Polled with Ended, which leaves the control input open. Wait would close it, and that alone
    // ends a player, so the loss of the display would not be what is tested.
    EXPECT_TRUE(WaitFor([&] { return player_->Ended(code); }));
    EXPECT_EQ(Played(Battery()), played + 25);
}

TEST_F(FilesTest, BatteryFileOfTheWrongSizeIsKeptAsideNotOverwritten) {
    // A first run makes the save folder, without which there is no path at which to put the wrong
    // file.
    StartDiskCore();
    Quit();
    const std::string battery = Battery();
    for (const std::string& refused : {battery + ".refused", battery + ".refused.2"}) {
        // 22 bytes where the core's memory has 64. The file is set aside and the core starts from
        // empty memory, so five steps give a count of exactly 5. The second round finds .refused
        // taken and must use .refused.2.
        Put(battery, "a save of another game");
        StartDiskCore();
        player_->Ask("step 5");
        Quit();
        EXPECT_EQ(FileText(refused), "a save of another game");
        EXPECT_EQ(Played(battery), 5);
    }
    // A battery file that is a folder is moved aside as well.
    fs::remove(battery);
    fs::create_directory(battery);
    StartDiskCore();
    player_->Ask("step 5");
    Quit();
    EXPECT_TRUE(fs::is_directory(battery + ".refused.3"));
    EXPECT_EQ(Played(battery), 5);
}

TEST_F(FilesTest, TwoGamesOfOneFileNameKeepTheirOwnSaves) {
    std::string bytes = FileText(KAPPLAY_TEST_GAME);
    Put(home_.Path() + "/a/game.nes", bytes);
    // One changed bit gives the second game another hash while its name and length stay the same,
    // so only the hash can keep the two apart.
    bytes.back() ^= 0x01;  // the last tile byte
    Put(home_.Path() + "/b/game.nes", bytes);
    // Saves of a version that named the folder after the file alone.
    Start({home_.Path() + "/a/game.nes"});
    ASSERT_EQ(player_->Ask("quicksave 0"), "ok");
    Quit();
    const std::string folder = SaveFolder(home_.Path(), "game.nes");
    // The plain name has no hash suffix, so SaveFolder no longer matches it. The next run has to
    // move it back, which the comparison with the first path shows.
    fs::rename(folder, home_.Path() + "/data/kapplay/game.nes");
    Start({home_.Path() + "/a/game.nes"});
    EXPECT_NE(player_->Ask("slot 0"), "slot 0 none") << "the old folder moves to the game's own";
    Quit();
    EXPECT_EQ(SaveFolder(home_.Path(), "game.nes"), folder);
    Start({home_.Path() + "/b/game.nes"});
    EXPECT_EQ(player_->Ask("slot 0"), "slot 0 none");
    EXPECT_EQ(player_->Ask("quickload 0"), "failed");
    Quit();
}

TEST_F(FilesTest, PlantedLinksNeverTakeAWriteElsewhereAndALinkedSettingsFileIsWrittenThrough) {
    Start();
    ASSERT_EQ(player_->Ask("quicksave 0"), "ok");
    Quit();
    const std::string folder = SaveFolder(home_.Path(), "kaptest.nes");
    const std::string victim = home_.Path() + "/victim";
    Put(victim, "precious");
    // These are the temporary names beside slots 0 and 1. Opening one for writing in the ordinary
    // way would follow the link and overwrite the victim.
    for (const char* name : {"/quick-1.state.tmp", "/quick-2.state.tmp"}) fs::create_symlink(victim, folder + name);
    // The garbage line makes the player keep a copy of the file. The first name for that copy is
    // taken by a link to the victim, so the copy must land in .damaged.2.
    Put(Settings(), "[sound]\nvolume = 40\ngarbage\n");
    fs::create_symlink(victim, Settings() + ".damaged");
    Start();
    EXPECT_EQ(player_->Ask("quicksave 0"), "ok");
    EXPECT_EQ(player_->Ask("quicksave 1"), "ok");
    Quit();
    EXPECT_EQ(FileText(victim), "precious");
    EXPECT_EQ(FileText(Settings() + ".damaged.2"), "[sound]\nvolume = 40\ngarbage\n");
    // settings.ini kept with dotfiles elsewhere stays a link.
    const std::string dotfile = home_.Path() + "/dotfiles/kapplay.ini";
    Put(dotfile, "[sound]\nvolume = 30\n");
    fs::remove(Settings());
    fs::create_symlink(dotfile, Settings());
    Start();
    Quit();
    EXPECT_TRUE(fs::is_symlink(Settings()));
    EXPECT_THAT(FileText(dotfile), ::testing::HasSubstr("volume = 30"));
    // The dotfile was put there without this section, so finding it proves that the player wrote
    // through the link and did not merely leave it alone.
    EXPECT_THAT(FileText(dotfile), ::testing::HasSubstr("[keyboard]"));
}

TEST_F(FilesTest, SettingsFileWithAMarkOddValuesAndManyDamagedLines) {
    // The NUL is added as a string of its own because a literal converted to std::string would end
    // there. That line has to be dropped as a whole: the volume stays 40 and does not become 50.
    const std::string junk = std::string("[misc]\nmovie_width = 8192\nmovie_height = 8192\nscreen_capture_jpeg_quality = 250\n") +
                             "[sound]\nquality = 99\nvolume = 50" + std::string(1, '\0') + "junk\n";
    Put(Settings(), "\xEF\xBB\xBF[sound]\nvolume = 40\n" + junk);
    Start();
    EXPECT_EQ(player_->Ask("config 4 3"), "config 40") << "the first section after the mark";
    EXPECT_EQ(player_->Ask("config 4 0"), "config 3") << "quality within its range";
    EXPECT_EQ(player_->Ask("config 8 5"), "config 100");
    Quit();
    const std::string text = FileText(Settings());
    // Sizes beyond the limits are brought down to them, 8192 x 8192 to 3840 x 2160, and written
    // back that way.
    EXPECT_THAT(text, ::testing::HasSubstr("movie_width = 3840"));
    EXPECT_THAT(text, ::testing::HasSubstr("movie_height = 2160"));
    EXPECT_THAT(text, ::testing::HasSubstr("volume = 40"));
    EXPECT_EQ(text.find("junk"), std::string::npos);
    // Many damaged lines: the first few said and a count; a second damaged
    // file is kept beside the first copy.
    std::string damaged = "[sound]\n";
    for (int i = 0; i < 20000; ++i) damaged += "damaged line " + std::to_string(i) + "\n";
    Put(Settings(), damaged);
    const Result result = RunPlayer({"--control"}, env_);  // the input is empty: it ends at once
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_LT(std::count(result.errors.begin(), result.errors.end(), '\n'), 12) << result.errors;
    // Of 20000 damaged lines five are named, and the other 19995 are only counted.
    EXPECT_THAT(result.errors, ::testing::HasSubstr("19995 more lines"));
    EXPECT_THAT(FileText(Settings() + ".damaged"), ::testing::HasSubstr("\xEF\xBB\xBF[sound]"));
    EXPECT_EQ(FileText(Settings() + ".damaged.2"), damaged);
}

TEST_F(FilesTest, LibraryPlantedWhereThePlayerIsStartedIsNotLoaded) {
    // These bytes are no valid library, so a loader that picked the file up from the working
    // directory would fail and --help would not exit with 0.
    Put(home_.Path() + "/libX11.so.6", std::string(4096, '\x7f'));
    const std::string command = "cd '" + home_.Path() + "' && '" KAPPLAY_PATH "' --help > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// kill -9 at random moments while quick saves and the settings are written:
// whatever the moment, each file is whole and loads in the next run.
TEST_F(FilesTest, KilledWhileSavingEveryFileStaysWholeAndLoads) {
    // The fixed seed repeats the same delays in every run. Where a kill lands still depends on the
    // machine's speed.
    std::mt19937 random(26);
    std::string settings;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        Start();
        if (round == 0) {
            ASSERT_EQ(player_->Ask("quicksave 0"), "ok");
            // The settings of the first run are the reference: nothing changes them later, so
            // every start must end with exactly this text.
            settings = FileText(Settings());
        }
        const std::string folder = SaveFolder(home_.Path(), "kaptest.nes");
        for (int slot = 0; slot < 3; ++slot) {
            const std::string file = folder + "/quick-" + std::to_string(slot + 1) + ".state";
            if (!fs::exists(file)) continue;
            EXPECT_EQ(player_->Ask("quickload " + std::to_string(slot)), "ok");
        }
        EXPECT_FALSE(fs::exists(Settings() + ".damaged")) << "a settings file cut short";
        EXPECT_EQ(FileText(Settings()), settings);
        // A burst of saves, killed somewhere inside; the next start rewrites
        // the settings, killed at once in odd rounds.
        std::string burst;
        // 60 commands: 30 saves in turn over slots 0, 1 and 2, with a frame between them so that
        // the game moves on from save to save.
        for (int i = 0; i < 30; ++i) burst += "step 1\nquicksave " + std::to_string(i % 3) + "\n";
        const std::string line = burst.substr(0, burst.size() - 1);
        // Ask returns after the first answer, while the rest of the burst is still being worked
        // through, so the kill comes in the middle of the saves.
        player_->Ask(line);
        usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        player_->Signal(SIGKILL);
        player_.reset();
        if (round % 2 == 1) {
            // Nothing is asked of this one, so the kill can hit any stage of its start, including
            // the writing of the settings.
            auto early = std::make_unique<PlayerProcess>(std::vector<std::string>{}, env_);
            usleep(std::uniform_int_distribution<int>(0, 150000)(random));
            early->Signal(SIGKILL);
        }
    }
}

}  // namespace
}  // namespace kapplay::test
