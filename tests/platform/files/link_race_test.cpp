// A name swapped for a symbolic link out of the data root between the
// resolver's check and the open: the file services must never read, write,
// erase, rename or list anything outside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "orbel/platform/files/files.hpp"
#include "support/temp_root.hpp"

namespace orb::files {
namespace {

namespace fs = std::filesystem;

// Put into the outside files, while the inside files and the writes in the race hold "inside".
// Finding this text in a result therefore proves that an outside file was read.
constexpr char kMarker[] = "OUTSIDE-MARKER";

struct Seen {
  std::string bytes;
  int64_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const Seen&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << '"' << s.bytes << "\" " << s.size << " bytes, mtime " << s.mtimeNs;
  }
};

class LinkRaceTest : public fixtures::TempRoot {
 protected:
  // A host entry as it is, links not followed.
  static Seen seen(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {"<missing>", -1, -1};
    Seen s{{}, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
    if (S_ISREG(st.st_mode)) s.bytes = contents(path);
    return s;
  }

  // Every entry under a host folder.
  static std::map<std::string, Seen> snapshot(const fs::path& dir) {
    std::map<std::string, Seen> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      out[e.path().lexically_relative(dir).string()] = seen(e.path());
    return out;
  }

  void SetUp() override {
    TempRoot::SetUp();
    for (const char* name : {"SECRET.TXT", "GONE.TXT", "OLD.TXT", "OUTONLY.TXT", "Spelled.txt"}) {
      putAt(outside_ / "away" / name, kMarker);
    }
    putAt(outside_ / "SECRET.TXT", kMarker);
    put("VICTIM.TXT", "inside");
    put("DIR/SECRET.TXT", "inside");
    put("DIR/OLD.TXT", "inside");
    fs::create_symlink(outside_ / "SECRET.TXT", host("VICTIM.ALT"));
    fs::create_directory_symlink(outside_ / "away", host("DIR.ALT"));
  }

  // Swaps each name with its link out of the root until told to stop.
  void swapUntil(const std::atomic<bool>& done, std::atomic<long>& swaps) const {
    const std::string pairs[][2] = {{host("VICTIM.TXT"), host("VICTIM.ALT")}, {host("DIR"), host("DIR.ALT")}};
    constexpr long kMaxSwaps = 50'000'000;  // a bound should the other side hang
    for (long i = 0; !done && i < kMaxSwaps; ++i) {
      const auto& p = pairs[i % 2];
      if (::renameat2(AT_FDCWD, p[0].c_str(), AT_FDCWD, p[1].c_str(), RENAME_EXCHANGE) == 0) ++swaps;
    }
  }
};

TEST_F(LinkRaceTest, SwappedLinksNeverReachOutsideTheRoot) {
  const auto before = snapshot(outside_ / "away");
  const Seen secret = seen(outside_ / "SECRET.TXT");
  std::atomic<bool> done{false};
  std::atomic<long> swaps{0};
  std::thread swapper([&] { swapUntil(done, swaps); });

  int leaks = 0, listed = 0;
  const auto readsOutside = [&](const std::string& bytes) {
    if (bytes.find(kMarker) != std::string::npos) ++leaks;
  };
  constexpr int kRounds = 4000;
  for (int round = 0; round < kRounds; ++round) {
    for (const char* name : {"VICTIM.TXT", "DIR\\SECRET.TXT"}) {
      if (const int h = fopen(name, kOpenRead); h >= 0) {
        std::string bytes;
        fread(h, bytes, 64);
        readsOutside(bytes);
        fclose(h);
      }
      readsOutside(memoread(name));
    }
    if (const int h = fcreate("VICTIM.TXT"); h >= 0) {
      fwrite(h, "inside");
      fclose(h);
    }
    memowrit("DIR\\SECRET.TXT", "inside");
    memowrit("DIR\\NEW.TXT", "inside");
    if (const int h = fcreate("DIR\\GONE.TXT"); h >= 0) fclose(h);
    ferase("DIR\\GONE.TXT");
    if (frename("DIR\\OLD.TXT", "DIR\\MOVED.TXT") == 0) frename("DIR\\MOVED.TXT", "DIR\\OLD.TXT");
    memowrit("DIR\\R1.TXT", "inside");
    freplace("DIR\\R1.TXT", "DIR\\R2.TXT");
    for (const DirEntry& e : directory("DIR\\*.*")) listed += e.name == "OUTONLY.TXT";
    // Named as the outside folder spells it only if that folder was searched.
    if (const int h = fcreate("DIR\\SPELLED.TXT"); h >= 0) fclose(h);
  }
  done = true;
  swapper.join();
  const fs::path inside = fs::is_symlink(host("DIR")) ? host("DIR.ALT") : host("DIR");

  EXPECT_GT(swaps.load(), 0);
  EXPECT_EQ(leaks, 0) << "reads returned the outside file's bytes";
  EXPECT_EQ(listed, 0) << "listings showed an outside folder";
  EXPECT_FALSE(fs::exists(inside / "Spelled.txt")) << "a name was looked up in an outside folder";
  EXPECT_EQ(seen(outside_ / "SECRET.TXT"), secret) << "the outside file was written";
  EXPECT_EQ(snapshot(outside_ / "away"), before) << "an outside file was written, made, erased or renamed";
}

// Links that stay inside are still followed when a file is opened, however
// their targets are spelled; those that climb out are refused.
TEST_F(LinkRaceTest, OpensFollowLinksOnlyWhileTheyStayInside) {
  put("DATA/SUB/FILE.TXT", "inside");
  fs::create_directory_symlink(root_, outside_ / "alias");
  struct Case {
    const char* link;
    std::string target;
    int error;
  };
  const Case cases[] = {
      {"ABS.TXT", host("DATA/SUB/FILE.TXT").string(), kOk},
      {"VIA.TXT", (outside_ / "alias/DATA/SUB/FILE.TXT").string(), kOk},  // the root by another way
      {"REL.TXT", "DATA/SUB/FILE.TXT", kOk},
      {"DOTS.TXT", "DATA/SUB/../SUB/./FILE.TXT", kOk},
      {"CHAIN.TXT", "REL.TXT", kOk},
      {"DATA/UP.TXT", "../DATA/SUB/FILE.TXT", kOk},
      {"DATA/OUT.TXT", "../../SECRET.TXT", kAccessDenied},
      {"CLIMB.TXT", host("../root/VICTIM.TXT").string(), kAccessDenied},
      {"LOOP.TXT", "LOOP.TXT", kAccessDenied},
  };
  for (const Case& c : cases) fs::create_symlink(c.target, host(c.link));
  for (const Case& c : cases) {
    const std::string dosName = fs::path(c.link).string();
    const int h = fopen(dosName, kOpenRead);
    const int error = ferror();
    EXPECT_EQ(h >= 0, c.error == kOk) << c.link;
    if (h < 0) {
      EXPECT_EQ(error, c.error) << c.link;
      continue;
    }
    std::string bytes;
    fread(h, bytes, 64);
    EXPECT_EQ(bytes, "inside") << c.link;
    fclose(h);
  }
  EXPECT_EQ(contents(outside_ / "SECRET.TXT"), kMarker);
}

}  // namespace
}  // namespace orb::files
