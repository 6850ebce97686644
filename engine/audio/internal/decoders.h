#pragma once
// File decoders behind the AudioClip loader; each gives null with `error` filled in.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace engine::audio_detail {

std::shared_ptr<AudioClip> decodeWav(const std::filesystem::path& file, std::string& error);
std::shared_ptr<AudioClip> decodeVorbis(const std::filesystem::path& file, std::string& error);

}  // namespace engine::audio_detail
