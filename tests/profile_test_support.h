// Gripwise tests: helpers for the profile tests: a temporary game directory made the current
// directory, a small registry fixture, files and snapshots.
#pragma once

#include <gtest/gtest.h>

#include "language/language.h"
#include "profiles/profile_format.h"
#include "profiles/profile_library.h"
#include "profiles/setting_registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace gw::test {

namespace fs = std::filesystem;

// The English of a reason or an outcome: what the tests compare.
inline const std::string& English(const TranslatedText& text) { return InLanguage(text, Language::English); }

// A fresh directory standing for the game's directory, current while the object lives. By default
// it holds "SAMPFUNCS/Gripwise"; `Layout` says how much of that exists.
class TempGameDir {
public:
    enum class Layout { Nothing, SampfuncsOnly, ProfileFolder };

    explicit TempGameDir(Layout layout = Layout::ProfileFolder) {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "gripwise-profiles-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
        if (layout != Layout::Nothing)
            fs::create_directory(root_ / "SAMPFUNCS");
        if (layout == Layout::ProfileFolder)
            fs::create_directory(Folder());
        fs::current_path(root_);
    }
    ~TempGameDir() {
        std::error_code ec;
        fs::current_path(previous_, ec);
        // Give back write permission wherever a test took it, so that everything can be removed.
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    const fs::path& Root() const { return root_; }
    fs::path Folder() const { return root_ / "SAMPFUNCS" / "Gripwise"; }
    fs::path Profile(const std::string& fileName) const { return Folder() / fileName; }

private:
    fs::path previous_;
    fs::path root_;
};

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every path under `root`, relative to it, directories included (symbolic links not followed).
inline std::set<std::string> Tree(const fs::path& root) {
    std::set<std::string> paths;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        paths.insert(it->path().lexically_relative(root).string());
    return paths;
}

// The bytes of every registered variable, in registry order.
inline std::vector<uint8_t> Snapshot(const SettingRegistry& registry) {
    std::vector<uint8_t> bytes;
    for (const SettingEntry& entry : registry) {
        const auto* begin = static_cast<const uint8_t*>(entry.target);
        bytes.insert(bytes.end(), begin, begin + SettingTypeSize(entry.typeTag));
    }
    return bytes;
}

// A small registry over variables of its own, one of each type, with keys that show the ordering
// rules ("BorderShadow" before "Border[", "veh.1." before "veh.10." before "veh.2.").
struct FixtureVariables {
    int32_t toggleKey = 120;
    float borderShadow0 = 0.0f;
    float border0 = 1.0f;
    float windowBg3 = 0.7f;
    float mass1 = 1500.0f;
    float mass10 = 2500.5f;
    float mass2 = -0.0f;
    float centreZ = -0.5f;
    uint32_t monetary = 4000000000u;
    int8_t driveType = 'F';
    int8_t frontLights = -2;
    int32_t percent = 85;

    SettingRegistry Registry() {
        SettingRegistry registry;
        RegisterSetting(toggleKey, "menu.key", registry);
        RegisterSetting(borderShadow0, "menu.clr.BorderShadow[0]", registry);
        RegisterSetting(border0, "menu.clr.Border[0]", registry);
        RegisterSetting(windowBg3, "menu.clr.WindowBg[3]", registry);
        RegisterSetting(mass1, "veh.1.Mass", registry);
        RegisterSetting(mass10, "veh.10.Mass", registry);
        RegisterSetting(mass2, "veh.2.Mass", registry);
        RegisterSetting(centreZ, "veh.1.CentreOfMassZ", registry);
        RegisterSetting(monetary, "veh.1.nMonetaryValue", registry);
        RegisterSetting(driveType, "veh.1.nDriveType", registry);
        RegisterSetting(frontLights, "veh.1.FrontLights", registry);
        RegisterSetting(percent, "veh.1.nPercentSubmerged", registry);
        return registry;
    }
};

// The fixture's profile, byte for byte, as a save writes it on Linux.
inline const char* FixtureProfileText() {
    return "{\n"
           "    \"menu.clr.BorderShadow[0]\": 0.0,\n"
           "    \"menu.clr.Border[0]\": 1.0,\n"
           "    \"menu.clr.WindowBg[3]\": 0.699999988079071,\n"
           "    \"menu.key\": 120,\n"
           "    \"veh.1.CentreOfMassZ\": -0.5,\n"
           "    \"veh.1.FrontLights\": -2,\n"
           "    \"veh.1.Mass\": 1500.0,\n"
           "    \"veh.1.nDriveType\": 70,\n"
           "    \"veh.1.nMonetaryValue\": 4000000000,\n"
           "    \"veh.1.nPercentSubmerged\": 85,\n"
           "    \"veh.10.Mass\": 2500.5,\n"
           "    \"veh.2.Mass\": -0.0\n"
           "}\n";
}

} // namespace gw::test
