// The shipped library as a host sees it: loaded with dlopen, driven only
// through its seven exports.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kapmsg.h"
#include "kapui.h"

namespace {

// The names of the functions that an ELF shared object defines in its
// dynamic symbol table.
std::set<std::string> DefinedDynamicFunctions(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    if (data.size() < sizeof(Elf64_Ehdr)) return names;
    Elf64_Ehdr header;
    std::memcpy(&header, data.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), data.data() + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM) continue;
        const char* strings = data.data() + sections[section.sh_link].sh_offset;
        for (size_t i = 0; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, data.data() + section.sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
            if (ELF64_ST_TYPE(sym.st_info) == STT_FUNC && sym.st_shndx != SHN_UNDEF) names.insert(strings + sym.st_name);
        }
    }
    return names;
}

struct Library {
    void* handle = dlopen(KAPUI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (handle != nullptr) dlclose(handle);
    }
    template <class F>
    F Find(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
};

std::vector<intptr_t> received;

KAPLIB_RESULT Record(KAPLIB_UI_EVENT event, void* a1, void* a2, void*, void*) {
    received.push_back(event);
    received.push_back(reinterpret_cast<intptr_t>(a1));
    received.push_back(reinterpret_cast<intptr_t>(a2));
    return KAPLIB_RESULT_SUCCESS;
}

TEST(SharedLibraryTest, ExportsExactlyTheSevenFunctions) {
    const std::set<std::string> expected = {"KAPUI_GetVersion",      "KAPUI_Init",           "KAPUI_Term",
                                            "KAPUI_AttachEventFunc", "KAPUI_DetachEventFunc", "KAPUI_GetConfig",
                                            "KAPUI_SetConfig"};
    EXPECT_EQ(DefinedDynamicFunctions(KAPUI_LIBRARY_PATH), expected);
}

TEST(SharedLibraryTest, HostDrivesTheLibraryThroughTheExports) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto getVersion = lib.Find<unsigned long (*)()>("KAPUI_GetVersion");
    auto init = lib.Find<KAPLIB_RESULT (*)()>("KAPUI_Init");
    auto term = lib.Find<KAPLIB_RESULT (*)()>("KAPUI_Term");
    auto attach = lib.Find<KAPLIB_RESULT (*)(KAPLIB_UI_EVENT, KAPUI_EVENTFUNC)>("KAPUI_AttachEventFunc");
    auto getConfig = lib.Find<KAPLIB_RESULT (*)(KAPLIB_UI_CONFIG, void*, void*, void*)>("KAPUI_GetConfig");
    auto setConfig = lib.Find<KAPLIB_RESULT (*)(KAPLIB_UI_CONFIG, void*, void*, void*)>("KAPUI_SetConfig");
    ASSERT_TRUE(getVersion && init && term && attach && getConfig && setConfig);

    EXPECT_EQ(getVersion(), 1u);
    for (int slot = 0; slot < 9; ++slot) ASSERT_EQ(attach(static_cast<KAPLIB_UI_EVENT>(slot), Record), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(init(), KAPLIB_RESULT_FAILURE);

    auto arg = [](intptr_t v) { return reinterpret_cast<void*>(v); };
    // "ゲーム" in code page 932.
    char title[] = "\x83\x51\x81\x5B\x83\x80";
    EXPECT_EQ(setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_TITLE), title, nullptr), KAPLIB_RESULT_SUCCESS);
    received.clear();
    EXPECT_EQ(setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_GAME_SIZE), arg(320), arg(200)),
              KAPLIB_RESULT_SUCCESS);
    // The resize notification arrived inside the call.
    ASSERT_GE(received.size(), 3u);
    EXPECT_EQ(received[0], KAPLIB_UI_EVENT_WINDOW);
    EXPECT_EQ(received[1], KAPLIB_UI_WINDOW_EVENT_RESIZED);

    EXPECT_EQ(setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr), KAPLIB_RESULT_SUCCESS);
    uintptr_t handle = 0;
    ASSERT_EQ(getConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_NE(handle, 0u);
    int32_t rect[4] = {-1, -1, -1, -1};
    ASSERT_EQ(getConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_GAME_RECT), rect, nullptr),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[2], 320);
    EXPECT_EQ(rect[3] - rect[1], 200);

    char path[16];
    EXPECT_EQ(getConfig(KAPLIB_UI_CONFIG_MISC, arg(KAPLIB_UI_MISC_SCREENCAPTURE_PATH), path, arg(sizeof path)),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_STREQ(path, "");

    EXPECT_EQ(term(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(getConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr),
              KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(term(), KAPLIB_RESULT_SUCCESS);
}

}  // namespace
