#pragma once
// Recorded input: one JSON line per frame with the frame's step and the named
// state that differs from rest (held buttons, non-zero axes, pointers, gamepad in
// use), so a replay, headless or windowed, is the same run as the recording.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct InputFrame {
    struct Axis {
        std::string name;
        float value = 0;
        float raw = 0;
        bool operator==(const Axis&) const = default;
    };
    std::vector<std::string> heldButtons;
    std::vector<Axis> axes;
    std::vector<Pointer> pointers;
    bool gamepadActive = false;
    bool touched = false;
    double step = 0;  // the frame's real length in seconds; 0 in recordings made before steps were kept
    bool operator==(const InputFrame&) const;
};

// The named state of the frame that just began, as readers see it.
InputFrame captureInputFrame();

std::string encodeInputFrame(const InputFrame& frame);
// False with `error` on a line that is not a frame.
bool decodeInputFrame(std::string_view line, InputFrame& frame, std::string& error);

class InputRecorder {
public:
    // Reports in the log (and ok() is false) when the file cannot be created.
    explicit InputRecorder(const std::filesystem::path& file);
    bool ok() const { return ok_; }
    void write(const InputFrame& frame);
    int frames() const { return frames_; }

private:
    std::ofstream out_;
    bool ok_ = false;
    int frames_ = 0;
};

class InputReplayer {
public:
    // The whole file is read at once; a damaged line is reported and ends the replay there.
    explicit InputReplayer(const std::filesystem::path& file);
    bool ok() const { return ok_; }
    // Why the file cannot be replayed at all, when ok() is false.
    const std::string& error() const { return error_; }
    // The recorded step of the frame next() gives next (once the recording has run out,
    // of its last frame, so the frame that finds the end is repeatable too), when kept.
    std::optional<double> nextStep() const;
    // The next recorded frame, or false once the recording has run out.
    bool next(InputFrame& frame);
    bool finished() const { return next_ >= frames_.size(); }
    std::size_t frameCount() const { return frames_.size(); }

private:
    std::vector<InputFrame> frames_;
    std::size_t next_ = 0;
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
