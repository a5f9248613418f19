// The player's sound: how long a game waits for `play` to start a sound of
// each kind (the decoding of an effect, the loading of a music stream and,
// for MIDI, of the sound font), and for `isplay` while many sounds play.
// Run with SDL_AUDIODRIVER=dummy where there is no sound card.
#include "player/ui/sound_device.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::filesystem::path Sample(const char* name) {
    return std::filesystem::path(ORB_BENCH_SOUNDS) / name;
}

void BM_PlayAndStop(benchmark::State& state, const char* name) {
    orb::ui::SoundDevice sound;
    std::filesystem::path file = Sample(name);
    for (auto _ : state) {
        if (!sound.Play(file)) state.SkipWithError("the sound did not start");
        sound.Stop(file);
    }
}
BENCHMARK_CAPTURE(BM_PlayAndStop, ogg_effect, "tone.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayAndStop, mp3_effect, "tone.mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayAndStop, mod_music, "tune.mod")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayAndStop, midi_music, "tune.mid")->Unit(benchmark::kMillisecond);

void BM_IsPlayingAmongMany(benchmark::State& state) {
    orb::ui::SoundDevice sound;
    std::filesystem::path file = Sample("tone.ogg");
    sound.Play(file);
    sound.Play(Sample("tune.mod"));
    for (auto _ : state)
        benchmark::DoNotOptimize(sound.IsPlaying(file));
}
BENCHMARK(BM_IsPlayingAmongMany);

} // namespace

BENCHMARK_MAIN();
