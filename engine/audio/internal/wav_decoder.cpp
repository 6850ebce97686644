/*
 * Loads a WAV file through SDL, converts its samples to 16 bits in place where needed, and builds
 * a clip from them. Each failure returns null with SDL's reason or a format message in the error
 * text.
 */
#include <SDL.h>

#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/internal/decoders.h"

namespace engine::audio_detail {

std::shared_ptr<AudioClip> decodeWav(const std::filesystem::path& file, std::string& error) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) {
        error = "cannot open " + file.string() + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec format;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream, whether or not loading succeeds.
    if (!SDL_LoadWAV_RW(stream, 1, &format, &bytes, &length)) {
        error = "damaged WAV file " + file.string() + ": " + SDL_GetError();
        return nullptr;
    }
    // Whatever the file's sample format, the clip keeps 16-bit samples at the file's rate.
    SDL_AudioCVT convert;
    int needed = SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels,
                                   format.freq);
    if (needed < 0) {
        error = "unsupported WAV sample format in " + file.string() + ": " + SDL_GetError();
        SDL_FreeWAV(bytes);
        return nullptr;
    }
    // SDL converts inside this buffer, so it must hold the largest intermediate size, len_mult
    // times the input. For 8-bit input, 1000 bytes end up as 2000, which len_cvt reports and which
    // make 1000 samples.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(needed ? convert.len_mult : 1));
    std::memcpy(work.data(), bytes, length);
    SDL_FreeWAV(bytes);
    size_t converted = length;
    if (needed) {
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) < 0) {
            error = "cannot convert WAV samples of " + file.string() + ": " + SDL_GetError();
            return nullptr;
        }
        converted = static_cast<size_t>(convert.len_cvt);
    }
    // The division rounds down, so an odd trailing byte is dropped.
    std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    auto clip = AudioClip::fromSamples(std::move(samples), format.channels, format.freq);
    if (!clip)
        error = "WAV file " + file.string() + " has no samples or " + std::to_string(format.channels) +
                " channels (mono and stereo are supported)";
    return clip;
}

}  // namespace engine::audio_detail
