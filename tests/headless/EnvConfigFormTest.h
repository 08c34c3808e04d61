#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "envconfig/EnvConfigForm.h"

inline SentEvent Cfg(KAPLIB_UI_CONFIG item, intptr_t sub, intptr_t value = 0, intptr_t extra = 0) {
    return Ev(KAPLIB_UI_EVENT_CONFIG, item, sub, value, extra);
}
inline SentEvent ScreenKey(intptr_t key) { return Cfg(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, key); }
inline SentEvent MovieKey(intptr_t key) { return Cfg(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, key); }
inline SentEvent Source(KAPLIB_UI_SOUND_SOURCE_TYPE selector, intptr_t value) {
    return Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, selector, value);
}
// A MIDI device announcement; its text is checked apart (MidiTexts).
inline SentEvent MidiDevice() { return Source(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, 0); }

// The settings dialog over a main window whose host has loaded a full set
// of settings. The host checks, inside every announcement of a system,
// graphics, sound or capture key value, that the record already holds the
// announced value.
inline intptr_t TextArg(const char* text) { return T(text); }

// Each member stands in root's tree at the path its own and its parents'
// names spell (their captions, places and visibility are in the kept layout
// dumps of LayoutDumpTest).
inline void ExpectFoundByName(const forms::Control& root, std::initializer_list<const forms::Control*> members) {
    for (const forms::Control* member : members) {
        std::string path = member->Name();
        for (const forms::Control* parent = member->Parent(); parent != nullptr && parent != &root;
             parent = parent->Parent())
            path = parent->Name() + "/" + path;
        SCOPED_TRACE(path);
        EXPECT_EQ(root.Find(path), member);
    }
}

class EnvConfigFormTest : public MainWindowTest {
protected:
    static constexpr intptr_t kScreenKey = 0x253;  // Ctrl+S
    static constexpr intptr_t kMovieKey = 0x478;   // Alt+F9
    static constexpr const char* kScreenPath = "/home/kap/Documents/KAP/SCREEN/Game";
    static constexpr const char* kMoviePath = "/home/kap/Documents/KAP/MOVIE/Game";
    static const std::vector<std::string> kModes;
    static const std::vector<std::string> kDevices;

    void SetUp() override;

    // The capture paths, without which every Apply announces them.
    void LoadCapturePaths();
    // A new library with nothing loaded but the capture paths (unless told
    // otherwise) and what fill sets, its window shown.
    void FreshLibrary(const std::function<void()>& fill = [] {}, bool capturePaths = true);
    // The user opens the dialog from the menu and acts in it; the dialog is
    // closed by its close box if the script leaves it open.
    void Open(std::function<void(EnvConfigForm&)> act);
    bool ScriptRan() const { return backend->PendingDialogs() == 0; }

    // The settings announcements and re-initialisation notices sent so far.
    std::vector<SentEvent> Announcements() const;
    // The announcements of an opening and closing with nothing in between
    // but middle.
    static std::vector<SentEvent> Framed(std::vector<SentEvent> middle, intptr_t screenKey = kScreenKey,
                                         intptr_t movieKey = kMovieKey);
    SentEvent Notice(intptr_t flags) const { return Ev(KAPLIB_UI_EVENT_SOUND_REINIT, flags, dialogHandle); }

    // Announces to the record check inside the callbacks; a test that
    // re-enters on its own takes the item over with host.OnEvent.
    void CheckStoredBeforeAnnounced(KAPLIB_UI_CONFIG item);
    intptr_t Stored(const SentEvent& e);

    uintptr_t dialogHandle = 0;
    // The texts of the MIDI device announcements, in order.
    std::vector<std::string> midiTexts;
};
