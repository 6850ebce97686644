/*
 * Converts between sample buffers and RIFF files, moving each multi-byte number a byte at a time
 * so the host's byte order does not matter. Writing emits a fixed header and then interleaved
 * frames; reading loads the whole file, walks its chunks and splits the frames back into channels.
 * Both report failure through the return value, as false or an empty optional.
 */
#include "tools/sounds/dsp/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace snd {

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Clamping comes before the cast because a larger value would not fit in 16 bits. Full scale maps
// to 32767 and -32767, so -32768 is never written.
std::int16_t toPcm(float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); }

std::uint32_t get32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    // Goes from the highest byte down. Without the unsigned cast, a byte above 0x7f could
    // sign-extend and overwrite the bits above it.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint16_t get16(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const Sound& sound) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const std::uint16_t channels = sound.stereo() ? 2 : 1;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.frames() * channels * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header. 100 stereo frames give 400 data bytes and 436 here.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    // Format code 1 is plain PCM, the only one readWav accepts.
    put16(out, 1);
    put16(out, channels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        put16(out, static_cast<std::uint16_t>(toPcm(sound.left[i])));
        // The frame count comes from `left` alone, so a non-empty `right` must be at least as
        // long.
        if (sound.stereo()) put16(out, static_cast<std::uint16_t>(toPcm(sound.right[i])));
    }
    return static_cast<bool>(out);
}

// Returns at the first data chunk; a file without one yields nullopt.
std::optional<WavFile> readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavFile wav;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = get32(b, at + 4);
        const std::size_t body = at + 8;
        // Rejecting a chunk that claims more bytes than remain is what bounds the reads from its
        // body below.
        if (body + size > b.size()) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (get16(b, body) != 1) return std::nullopt;
            wav.channels = get16(b, body + 2);
            wav.sampleRate = static_cast<int>(get32(b, body + 4));
            wav.bitsPerSample = get16(b, body + 14);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // `channels` stays 0 until a format chunk is read, so this also rejects data that
            // comes before its format.
            if (wav.channels < 1 || wav.bitsPerSample != 16) return std::nullopt;
            // The division drops an incomplete last frame: 10 bytes of stereo give 2 frames.
            const std::size_t frames = size / (2 * wav.channels);
            wav.channelData.assign(wav.channels, std::vector<std::int16_t>(frames));
            for (std::size_t f = 0; f < frames; ++f)
                for (int c = 0; c < wav.channels; ++c)
                    wav.channelData[c][f] = static_cast<std::int16_t>(get16(b, body + (f * wav.channels + c) * 2));
            return wav;
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26.
        // Unrecognised chunks are skipped the same way.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace snd
