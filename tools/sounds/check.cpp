/*
 * Reads back the WAV file of each catalogue entry and measures it against what the entry promises.
 * checkSounds prints a row of levels per file, followed by whatever faultsOf found, and returns
 * the total. faultsOf looks at format and length first, because the level and seam tests need
 * enough samples to work on. The printed row covers the first channel alone, while faultsOf goes
 * through all of them.
 */
#include "tools/sounds/check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <vector>

#include "tools/sounds/catalogue.h"
#include "tools/sounds/dsp/wav.h"

namespace snd {

namespace {

using Channel = std::vector<std::int16_t>;

// Level 32767 is 0 dB and 16384 about -6 dB. Zero has no logarithm, so silence is given as -200
// dB, which still compares as very quiet.
double toDb(double level) { return level > 0 ? 20 * std::log10(level / 32767.0) : -200.0; }

int peakOf(const Channel& c, std::size_t from = 0) {
    int peak = 0;
    // In int the magnitude of -32768 is 32768, which an int16_t can't hold.
    for (std::size_t i = from; i < c.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(c[i])));
    return peak;
}

double rmsOf(const Channel& c, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(c[i]) * c[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

// A loop is seamless when the step from its last frame to its first is no bigger than the steps inside it,
// and the level on both sides of the seam matches.
std::string seamFault(const Channel& c) {
    std::vector<int> steps;
    for (std::size_t i = 1; i < c.size(); ++i) steps.push_back(std::abs(c[i] - c[i - 1]));
    // nth_element puts the 99.9% value in its place without a full sort. Of 200000 steps, at most
    // 199 can be larger, so a few sharp steps inside the sound don't raise the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int typical = steps[steps.size() * 999 / 1000];
    const int seam = std::abs(c.front() - c.back());
    // The extra 8 leaves room for very smooth loops, where the typical step is close to 0. With a
    // typical step of 40, a seam of 48 passes and 49 fails.
    if (seam > typical + 8)
        return "jump of " + std::to_string(seam) + " at the loop point (99.9% of steps <= " + std::to_string(typical) +
               ")";
    // The loop must last at least half a second, or c.size() - window would wrap round. The
    // catalogue's loops have minimums of 10 s and more, and faultsOf returns early for shorter
    // files.
    const std::size_t window = toFrames(0.5);
    const double before = rmsOf(c, c.size() - window, c.size()), after = rmsOf(c, 0, window);
    if (std::abs(toDb(before) - toDb(after)) > 4.0)
        return "level changes by " + std::to_string(toDb(after) - toDb(before)) + " dB across the loop point";
    return {};
}

std::vector<std::string> faultsOf(const SoundEntry& entry, const WavFile& wav) {
    std::vector<std::string> faults;
    if (wav.sampleRate != kSampleRate) faults.push_back("sample rate " + std::to_string(wav.sampleRate));
    if (wav.channels != entry.channels) faults.push_back(std::to_string(wav.channels) + " channels");
    const double seconds = toSeconds(wav.channelData[0].size());
    if (seconds < entry.minSeconds || seconds > entry.maxSeconds)
        faults.push_back("length " + std::to_string(seconds) + " s outside " + std::to_string(entry.minSeconds) + ".." +
                         std::to_string(entry.maxSeconds));
    // Too short a file stops here, since the tail check and seamFault count back from the end. One
    // that is too long is still measured.
    if (seconds < entry.minSeconds || wav.channelData[0].size() < toFrames(0.02)) return faults;
    int peak = 0;
    for (const Channel& c : wav.channelData) peak = std::max(peak, peakOf(c));
    if (peak >= 32767) faults.push_back("clips");
    // The target applies to the loudest channel, so a quieter second channel is no fault. For a
    // target of -6 dB, -6.5 to -5.5 passes.
    if (std::abs(toDb(peak) - entry.peakDb) > 0.5)
        faults.push_back("peak " + std::to_string(toDb(peak)) + " dBFS, meant to be " + std::to_string(entry.peakDb));
    for (const Channel& c : wav.channelData) {
        if (toDb(rmsOf(c, 0, c.size())) < -50) faults.push_back("nearly silent");
        if (entry.role == Role::Loop) {
            if (std::string seam = seamFault(c); !seam.empty()) faults.push_back(seam);
        } else {
            // A one-shot that starts or stops on a non-zero sample clicks in the mix.
            if (std::abs(c.front()) > peak / 4) faults.push_back("starts with a click");
            // With a peak of 20000 the last 5 ms must stay within 2000. The separate limit of 64
            // on the final sample also catches a quiet ending that stops away from zero.
            if (peakOf(c, c.size() - toFrames(0.005)) > peak / 10 || std::abs(c.back()) > 64)
                faults.push_back("is cut off at the end");
        }
    }
    return faults;
}

}  // namespace

int checkSounds(const std::filesystem::path& folder, std::ostream& report) {
    int faults = 0;
    report << std::left << std::setw(24) << "sound" << std::right << std::setw(9) << "seconds" << std::setw(11)
           << "peak dBFS" << std::setw(10) << "RMS dBFS"
           << "\n";
    for (const SoundEntry& entry : catalogue()) {
        const auto file = folder / (entry.name + ".wav");
        const auto wav = readWav(file);
        if (!wav) {
            // There is nothing to measure, so this counts as one fault and the level row is
            // skipped.
            report << "  FAULT " << entry.name << ": missing or not 16-bit PCM WAV\n";
            ++faults;
            continue;
        }
        const Channel& first = wav->channelData[0];
        // setw holds for the next item alone, but alignment and precision stay set on the stream,
        // so each row sets them again.
        report << std::left << std::setw(24) << entry.name << std::right << std::fixed << std::setprecision(2)
               << std::setw(9) << toSeconds(first.size()) << std::setprecision(1) << std::setw(11)
               << toDb(peakOf(first)) << std::setw(10) << toDb(rmsOf(first, 0, first.size())) << "\n";
        for (const std::string& fault : faultsOf(entry, *wav)) {
            report << "  FAULT " << entry.name << ": " << fault << "\n";
            ++faults;
        }
    }
    report << (faults == 0 ? "all sounds pass\n" : std::to_string(faults) + " faults\n");
    return faults;
}

}  // namespace snd
