// Gripwise fuzz target: arbitrary bytes as a profile, read with the full registry of 7,402
// settings (bound to the simulated game's live table, MenuState and a GUI style).
//
// Checks, besides every sanitizer report and crash:
// - a failed read changes nothing: no registered variable and not the working document, and it
//   says why;
// - a successful read leaves an object (or null) as the working document, and reading the same
//   bytes again gives the same variables;
// - for a sixteenth of the successful inputs (chosen by their bytes, so runs are reproducible),
//   the profile written from that state reads back to exactly the same variables.
#include "handling/handling_store.h"
#include "profiles/profile_format.h"
#include "profiles/profile_library.h"
#include "plugin/setting_bindings.h"
#include "sim_game.h"

#include <imgui.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using gw::SettingRegistry;

// The harness's own loops over 7,402 settings are left out of the coverage feedback: they are the
// same for every input and would only slow the search down.
#define GW_NOT_COVERED __attribute__((no_sanitize("coverage")))

GW_NOT_COVERED std::vector<uint8_t> Snapshot(const SettingRegistry& registry) {
    std::vector<uint8_t> bytes(registry.size() * 4);
    size_t offset = 0;
    for (const gw::SettingEntry& entry : registry) {
        const size_t size = gw::SettingTypeSize(entry.typeTag);
        std::memcpy(bytes.data() + offset, entry.target, size);
        offset += size;
    }
    bytes.resize(offset);
    return bytes;
}

GW_NOT_COVERED void Restore(const SettingRegistry& registry, const std::vector<uint8_t>& bytes) {
    size_t offset = 0;
    for (const gw::SettingEntry& entry : registry) {
        const size_t size = gw::SettingTypeSize(entry.typeTag);
        std::memcpy(entry.target, bytes.data() + offset, size);
        offset += size;
    }
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "profile_load_fuzz: %s (%s)\n", what, detail.c_str());
    std::abort();
}

struct Harness {
    std::vector<uint8_t> baseline;           // every variable as the start-up sequence leaves it

    Harness() {
        gw::sim::Boot();                     // maps and seeds the game memory
        ImGui::CreateContext();
        gw::CaptureFactoryHandling();
        SettingRegistry& registry = gw::TheProfileLibrary().registry;
        gw::RegisterAllSettings(registry);
        if (registry.size() != gw::kFullRegistrySize)
            Fail("incomplete registry", std::to_string(registry.size()));
        baseline = Snapshot(registry);
    }
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

uint32_t Hash(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;             // FNV-1a
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& harness = TheHarness();
    const SettingRegistry& registry = gw::TheProfileLibrary().registry;
    nlohmann::json& document = gw::WorkingDocument();

    // The same starting state for every input: start-up values, a small earlier document.
    Restore(registry, harness.baseline);
    document = {{"earlier", {1, {{"a", nullptr}}}}, {"menu.key", 120}};
    const nlohmann::json documentBefore = document;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    gw::TranslatedText error;
    std::vector<gw::TranslatedText> leftOut;
    if (!gw::ParseProfile(text, registry, document, error, leftOut)) {
        if (gw::IsEmpty(error))
            Fail("a failed read without a reason", "");
        if (Snapshot(registry) != harness.baseline)
            Fail("a failed read changed a variable", gw::InLanguage(error, gw::Language::English));
        if (document != documentBefore)
            Fail("a failed read changed the working document", gw::InLanguage(error, gw::Language::English));
        return 0;
    }
    if (!document.is_object() && !document.is_null())
        Fail("the working document is no object", document.type_name());

    const std::vector<uint8_t> loaded = Snapshot(registry);
    Restore(registry, harness.baseline);
    nlohmann::json again;
    std::vector<gw::TranslatedText> leftOutAgain;
    if (!gw::ParseProfile(text, registry, again, error, leftOutAgain) || Snapshot(registry) != loaded ||
        leftOutAgain.size() != leftOut.size())
        Fail("reading the same bytes again differs", gw::InLanguage(error, gw::Language::English));

    if (Hash(data, size) % 16 == 0) {
        std::string written;
        if (!gw::FormatProfile(registry, document, written, error))
            Fail("cannot write what was read", gw::InLanguage(error, gw::Language::English));
        Restore(registry, harness.baseline);
        nlohmann::json reread;
        std::vector<gw::TranslatedText> leftOutOfWritten;
        if (!gw::ParseProfile(std::string_view(written), registry, reread, error, leftOutOfWritten))
            Fail("cannot read what was written", gw::InLanguage(error, gw::Language::English));
        if (!leftOutOfWritten.empty())
            Fail("a written profile leaves a setting out", gw::InLanguage(leftOutOfWritten[0], gw::Language::English));
        if (Snapshot(registry) != loaded)
            Fail("a written profile reads back different values", "");
    }
    return 0;
}
