#include "player/ui/sound_device.h"

#include "qt_common/data_files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace orb::ui {
namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// Samples per mixing round: small enough for effects to start promptly.
constexpr int kChunkSamples = 2048;

// The sound font choice among the suite's data files.
constexpr char kSoundFontChoiceFile[] = "soundfonts.conf";
// A longer line of the choice is no path a desktop has.
constexpr size_t kMaxChoiceLine = 4096;

// MIDI and tracker modules: formats only the music stream plays.
bool IsMusicFormat(const fs::path& file) {
    static const std::array<std::string_view, 12> kExtensions = {".mid", ".midi", ".rmi", ".kar",
                                                                 ".mod", ".xm",   ".s3m", ".it",
                                                                 ".mtm", ".669",  ".med", ".ult"};
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

// The synthesizer takes any bytes after "MThd" and plays nothing of them;
// a standard MIDI file has its six-byte header and at least one whole track.
bool IsDamagedMidi(const fs::path& file) {
    constexpr size_t kChunkHeader = 8;
    constexpr size_t kMidiHeader = kChunkHeader + 6;
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kMidiHeader + kChunkHeader> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    auto count = static_cast<size_t>(in.gcount());
    if (count < 4 || std::string_view(reinterpret_cast<char*>(head.data()), 4) != "MThd") {
        return false; // not this kind of MIDI file at all
    }
    auto number = [&](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | head[at + static_cast<size_t>(i)];
        return value;
    };
    if (count < head.size() || number(4, 4) != 6 || number(12, 2) == 0) return true;
    std::error_code error;
    std::uintmax_t size = fs::file_size(file, error);
    return error ||
           std::string_view(reinterpret_cast<char*>(head.data()) + kMidiHeader, 4) != "MTrk" ||
           number(kMidiHeader + 4, 4) > size - head.size();
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkSamples) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

fs::path FindSoundFont(const fs::path& choice) {
    std::ifstream in(choice);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (line.empty() || line.front() == '#' || line.size() > kMaxChoiceLine) continue;
        (line.back() == '/' ? folders : files).emplace_back(line);
    }
    std::error_code error;
    for (const fs::path& font : files) {
        if (fs::is_regular_file(font, error)) return font;
    }
    for (const fs::path& folder : folders) {
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::string extension = it->path().extension().string();
            if ((extension == ".sf2" || extension == ".sf3") && it->is_regular_file(error)) {
                return it->path();
            }
        }
        error.clear();
    }
    return {};
}

fs::path FindSoundFont() {
    QString choice = qt_common::FindDataFile(QCoreApplication::applicationDirPath(),
                                             QLatin1String(kSoundFontChoiceFile));
    return FindSoundFont(fs::path(QFile::encodeName(choice).toStdString()));
}

SoundDevice::~SoundDevice() {
    if (!open_) return;
    StopAll();
    if (idleMidi_) Mix_FreeMusic(idleMidi_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundDevice::Open() {
    if (open_ || failed_) return open_;
    // The user's own choice of sound fonts stands.
    if (!std::getenv("SDL_SOUNDFONTS")) {
        fs::path font = FindSoundFont();
        if (!font.empty()) Mix_SetSoundFonts(font.c_str());
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MOD | MIX_INIT_MID | MIX_INIT_FLAC);
    open_ = OpenMixer();
    if (!open_) {
        // No sound hardware: play into the silent driver.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = OpenMixer();
    }
    failed_ = !open_;
    if (open_) Mix_AllocateChannels(kEffectChannels);
    return open_;
}

const char* SoundDevice::DriverName() const {
    return open_ ? SDL_GetCurrentAudioDriver() : nullptr;
}

bool SoundDevice::Play(const fs::path& file) {
    if (!Open()) return false;
    Stop(file);
    Prune();
    std::error_code error;
    std::uintmax_t size = fs::file_size(file, error);
    if (error || !fs::is_regular_file(file, error)) return false;
    if (size <= kMaxEffectFileBytes && !IsMusicFormat(file) && PlayEffect(file)) return true;
    return PlayMusic(file);
}

bool SoundDevice::PlayEffect(const fs::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return false;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        Mix_HaltChannel(Mix_GroupOldest(-1));
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return false;
    }
    // The channel may have held the sound that was ended for this one.
    std::erase_if(effects_, [channel, chunk](const auto& entry) {
        if (entry.second.channel != channel || entry.second.chunk == chunk) return false;
        Mix_FreeChunk(entry.second.chunk);
        return true;
    });
    effects_[file] = {chunk, channel};
    return true;
}

bool SoundDevice::PlayMusic(const fs::path& file) {
    if (IsDamagedMidi(file)) return false;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) return false;
    StopMusic();
    if (Mix_PlayMusic(music, 0) != 0) {
        Mix_FreeMusic(music);
        return false;
    }
    music_ = music;
    musicFile_ = file;
    return true;
}

bool SoundDevice::Stop(const fs::path& file) {
    if (auto it = effects_.find(file); it != effects_.end()) {
        Mix_FreeChunk(it->second.chunk); // halts its channel first
        effects_.erase(it);
        return true;
    }
    if (music_ && file == musicFile_) {
        StopMusic();
        return true;
    }
    std::error_code error;
    return fs::is_regular_file(file, error);
}

void SoundDevice::StopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [file, effect] : effects_)
        Mix_FreeChunk(effect.chunk);
    effects_.clear();
    StopMusic();
}

bool SoundDevice::IsPlaying(const fs::path& file) {
    if (auto it = effects_.find(file); it != effects_.end()) return EffectPlaying(it->second);
    return music_ && file == musicFile_ && Mix_PlayingMusic() != 0;
}

// Paused channels count as playing, as paused sounds do for the game.
bool SoundDevice::EffectPlaying(const Effect& effect) const {
    return Mix_Playing(effect.channel) != 0 && Mix_GetChunk(effect.channel) == effect.chunk;
}

// A stopped MIDI music is kept until the next one has loaded: the
// synthesizer shares the sound font's samples between its instances, so the
// next MIDI file starts without reading the whole font again.
void SoundDevice::StopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    if (Mix_GetMusicType(music_) == MUS_MID) {
        if (idleMidi_) Mix_FreeMusic(idleMidi_);
        idleMidi_ = music_;
    } else {
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    musicFile_.clear();
}

void SoundDevice::Prune() {
    std::erase_if(effects_, [this](const auto& entry) {
        if (EffectPlaying(entry.second)) return false;
        Mix_FreeChunk(entry.second.chunk);
        return true;
    });
}

} // namespace orb::ui
