// The player's sound. Short effects are decoded whole and mixed on channels of
// their own, so several sound at once; MIDI, tracker modules and long files
// play as the one music stream (a new one ends the one before). A file is
// "playing" from its start until it ends or is stopped.
//
// The audio device is opened at the first sound. Where no device can be had
// the sounds play into a silent one, so games keep their timing and the
// play list behaves as with sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

struct Mix_Chunk;
struct _Mix_Music;

namespace orb::ui {

// Sounds mixed at once; one more ends the one that has played longest.
inline constexpr int kEffectChannels = 16;
// A file larger than this is streamed as music rather than decoded into
// memory: compressed sound grows about tenfold when decoded.
inline constexpr std::uintmax_t kMaxEffectFileBytes = 2u * 1024 * 1024;

class SoundDevice {
public:
    SoundDevice() = default;
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Starts the file from its beginning (again, when it is playing); false
    // when it cannot be read or decoded.
    bool Play(const std::filesystem::path& file);
    // Stops the file. Stopping a file that is not playing is no failure;
    // false only when there is no such file.
    bool Stop(const std::filesystem::path& file);
    void StopAll();
    bool IsPlaying(const std::filesystem::path& file);

    // Whether the device has been opened, and on which audio driver.
    bool IsOpen() const { return open_; }
    const char* DriverName() const;

private:
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };

    bool Open();
    bool PlayEffect(const std::filesystem::path& file);
    bool PlayMusic(const std::filesystem::path& file);
    bool EffectPlaying(const Effect& effect) const;
    void StopMusic();
    // Frees the effects that have ended.
    void Prune();

    bool open_ = false;
    bool failed_ = false;
    std::map<std::filesystem::path, Effect> effects_;
    _Mix_Music* music_ = nullptr;
    // The last MIDI music played, stopped: it holds the sound font.
    _Mix_Music* idleMidi_ = nullptr;
    std::filesystem::path musicFile_;
};

// The sound font for MIDI music the desktop has by the suite's choice
// (soundfonts.conf among its data files), or an empty path.
std::filesystem::path FindSoundFont();
// The same by the choice in the file `choice`: its files in their order, then
// any font in its folders.
std::filesystem::path FindSoundFont(const std::filesystem::path& choice);

} // namespace orb::ui
